#pragma once

#include <cmath>

/*  The signal path keeps its buffers in double precision, but every input sample and every
    value the tone filters and the compressor hold is a single-precision number stored in a
    double. These helpers are the only way such values are made.
*/

/** Rounds to single precision (round to nearest). */
inline float narrowToSingle (double value) noexcept
{
    return static_cast<float> (value);
}

/** Narrows, then flushes every single-precision result that is not a normal number (zero,
    subnormal, infinite, NaN) to +0.
*/
inline double cleanSample (double value) noexcept
{
    const auto narrowed = narrowToSingle (value);
    return std::isnormal (narrowed) ? static_cast<double> (narrowed) : 0.0;
}

/** ln 10 rounded to single precision: every decibel conversion of the path uses this value. */
constexpr double singlePrecisionLn10 = static_cast<double> (2.302585092994045684f);

static_assert (singlePrecisionLn10 == 2.3025851249694824);

/** exp (decibels / 20 * singlePrecisionLn10), in double precision. */
double decibelsToGain (double decibels) noexcept;
