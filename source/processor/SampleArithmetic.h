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

/** The magnitudes that round to a normal single-precision number: from halfway between the
    smallest normal number and its subnormal neighbour (the tie rounds up, to the even
    neighbour) to just below halfway between the largest finite number and 2^128.
*/
constexpr double smallestNormalSingleMagnitude = 0x1.fffffep-127;
constexpr double beyondLargestSingleMagnitude = 0x1.ffffffp+127;

/** True when the magnitude lies in [lowest, beyond); false for NaN. Both comparisons are
    always made, which leaves a loop of them free of branches.
*/
inline bool magnitudeWithin (double value, double lowest, double beyond) noexcept
{
    const auto magnitude = std::abs (value);
    return (magnitude >= lowest) & (magnitude < beyond);
}

/** Narrows, then flushes every single-precision result that is not a normal number (zero,
    subnormal, infinite, NaN) to +0. The range is tested before narrowing, so that no
    subnormal or infinite single-precision value is ever made: making one can cost the
    processor a slow microcode path.
*/
inline double cleanSample (double value) noexcept
{
    const auto kept = magnitudeWithin (value, smallestNormalSingleMagnitude, beyondLargestSingleMagnitude) ? value : 0.0;
    return static_cast<double> (narrowToSingle (kept));
}

/** cleanSample for a value that in practice never lies near the subnormal range (a filter
    output, which carries 1e-20, or a level in decibels): narrowed while its range is tested,
    which shortens a chain of operations through it.
*/
inline double cleanSampleNarrowingFirst (double value) noexcept
{
    const auto narrowed = static_cast<double> (narrowToSingle (value));
    return magnitudeWithin (value, smallestNormalSingleMagnitude, beyondLargestSingleMagnitude) ? narrowed : 0.0;
}

/** ln 10 rounded to single precision: every decibel conversion of the path uses this value. */
constexpr double singlePrecisionLn10 = static_cast<double> (2.302585092994045684f);

static_assert (singlePrecisionLn10 == 2.3025851249694824);

/** exp (decibels / 20 * singlePrecisionLn10), in double precision. */
double decibelsToGain (double decibels) noexcept;
