#pragma once

/** Feed-forward and feedback coefficients of a second-order filter, already divided by a0. */
struct BiquadCoefficients
{
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** Direct form I history; every value is a single-precision number held in a double. */
struct BiquadState
{
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
