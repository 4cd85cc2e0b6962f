#pragma once

/** Mid/side width with its gains fixed for a run of samples: the mid part is scaled down only
    by a gain below 1 (so widening never boosts the centre), the side part by sideGain. A mid
    part left unscaled is multiplied by exactly 1, which keeps a loop of it free of branches.
*/
struct FixedWidth
{
    FixedWidth (double midGain, double sideGain) noexcept
        : midFactor (midGain > 1.0 ? 1.0 : midGain)
        , sideFactor (sideGain * 0.5)
    {
    }

    void apply (double left, double right, double& outLeft, double& outRight) const noexcept
    {
        const auto mid = ((left + right) * midFactor) * 0.5;
        const auto side = (right - left) * sideFactor;
        outLeft = mid - side;
        outRight = side + mid;
    }

    double midFactor, sideFactor;
};

/** One sample of the width stage. */
inline void applyWidth (double left, double right, double* outLeft, double* outRight,
                        double midGain, double sideGain) noexcept
{
    FixedWidth (midGain, sideGain).apply (left, right, *outLeft, *outRight);
}
