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
