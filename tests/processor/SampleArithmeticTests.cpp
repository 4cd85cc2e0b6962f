/*
 * Pins down the scalar sample helpers with exact checks: cleanSample, the single-precision ln 10
 * constant and decibelsToGain. cleanSample must narrow a double to single precision and give +0
 * for anything that is not a normal single value (NaN, infinities, subnormals, overflow), while
 * normal values keep their narrowed bits.
 */
#include "processor/SampleArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    // Comparing bits tells -0 from +0, so the -0.0 row checks that the sign is cleared.
    bool sameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof (double)) == 0;
    }

    struct CleanRow
    {
        double input;
        double expected;
    };

    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // The two ends of the normal single range, widened to double, must come through unchanged.
    constexpr auto smallestNormalFloat = static_cast<double> (std::numeric_limits<float>::min());
    constexpr auto largestFloat = static_cast<double> (std::numeric_limits<float>::max());

    // In the last row 1 + 1.5 × 2^-24 lies past the halfway point between 1 and the next float, 1
    // + 2^-23, so it rounds up to that float.
    const CleanRow cleanRows[] = {
        { 0.0, 0.0 },
        { -0.0, 0.0 },
        { 1.0e-40, 0.0 }, // subnormal in single precision
        { -1.0e-39, 0.0 },
        { 1.0e-300, 0.0 }, // narrows to zero
        { smallestNormalFloat, smallestNormalFloat },
        { -smallestNormalFloat, -smallestNormalFloat },
        { infinity, 0.0 },
        { -infinity, 0.0 },
        { std::nan (""), 0.0 },
        { 1.0e39, 0.0 }, // too large for single precision
        { largestFloat, largestFloat },
        { 0.1, static_cast<double> (0.1f) },
        { -2.5, -2.5 },
        { 1.0 + 0x1.0p-24, 1.0 }, // tie, rounded to even
        { 1.0 + 0x1.8p-24, 1.0 + 0x1.0p-23 },
    };
}

TEST (SampleArithmetic, CleaningFlushesEveryNonNormalToPositiveZero)
{
    for (const auto& row : cleanRows)
        EXPECT_TRUE (sameBits (cleanSample (row.input), row.expected))
            << "input " << row.input << " gave " << cleanSample (row.input);
}

TEST (SampleArithmetic, Ln10IsRoundedToSinglePrecision)
{
    // The constant is ln 10 rounded to float and widened back, not the double ln 10.
    EXPECT_EQ (singlePrecisionLn10, 2.3025851249694824);
    EXPECT_EQ (singlePrecisionLn10, static_cast<double> (static_cast<float> (std::log (10.0))));
}

TEST (SampleArithmetic, DecibelsToGainGivesTheOutputGainEnds)
{
    // -6 dB and +6 dB are the gains the signal path tests expect for output values 0 and 1; exact
    // equality catches any change in how the gain is rounded.
    EXPECT_EQ (decibelsToGain (-6.0), 0.5011872288195681);
    EXPECT_EQ (decibelsToGain (0.0), 1.0);
    EXPECT_EQ (decibelsToGain (6.0), 1.995262334108695);
}
