#pragma once

/** Mid/side width: the mid part is scaled down only by a gain below 1 (so widening never
    boosts the centre), the side part by sideGain.
*/
inline void applyWidth (double left, double right, double* outLeft, double* outRight,
                        double midGain, double sideGain) noexcept
{
    auto mid = left + right;

    if (! (midGain > 1.0))
        mid = mid * midGain;

    mid = mid * 0.5;

    const auto side = (right - left) * (sideGain * 0.5);

    *outLeft = mid - side;
    *outRight = side + mid;
}

/** The width stage with its gains fixed for a run of samples, free of branches so that a loop
    of it vectorises. It gives applyWidth's results for inputs that are not NaN: a mid part
    that applyWidth leaves unscaled is multiplied by exactly 1 here.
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
