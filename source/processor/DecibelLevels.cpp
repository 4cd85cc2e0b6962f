#include "processor/DecibelLevels.h"

#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace
{
    /** The estimate's error bound, relative, with room to spare: its own error is below 2^-42,
        the C library's log10 is within a few units in the last place (2^-50), while a step of
        single precision is 2^-24 of the value or more.
    */
    constexpr double relativeMargin = 0x1.0p-32;

    constexpr double ln2 = 0.693147180559945309417;
    constexpr double decibelsPerNeper = 20.0 / 2.302585092994045684018;
    constexpr double squareRootOfTwo = 1.414213562373095048802;

    /** 1 / (2j + 1) for j from 7 down to 0: the coefficients of the series below, in s^2. */
    constexpr double seriesCoefficients[] { 1.0 / 15.0, 1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0,
                                            1.0 / 7.0, 1.0 / 5.0, 1.0 / 3.0, 1.0 };

    /** 20 log10 x for positive normal lanes, to within 2^-42 of the value. With x = 2^k m and
        m in [1/sqrt 2, sqrt 2), ln x = k ln 2 + ln m, and ln m = 2 atanh s = 2 s (1 + s^2/3 +
        s^4/5 + ...) with s = (m - 1) / (m + 1), so |s| < 0.172: the terms after s^14 / 15 add
        less than 2^-44. m - 1 is exact, so the estimate stays accurate relative to the value
        where x is close to 1 and the value close to 0. Where k is not 0, |ln x| is at least
        ln sqrt 2 and no more than three times smaller than either term, so their sum loses
        at most two bits more.
    */
    SamplePair estimateDecibels (SamplePair x) noexcept
    {
        auto m = significandOf (x);
        auto k = binaryExponentOf (x);
        const auto large = m >= SamplePair (squareRootOfTwo);
        m = SamplePair::select (large, m * SamplePair (0.5), m);
        k = k + SamplePair::keptWhere (large, SamplePair (1.0));

        const auto s = (m - SamplePair (1.0)) / (m + SamplePair (1.0));
        const auto z = s * s;

        auto series = SamplePair (seriesCoefficients[0]);

        for (size_t j = 1; j < std::size (seriesCoefficients); ++j)
            series = series * z + SamplePair (seriesCoefficients[j]);

        const auto lnM = (s + s) * series;
        return (k * SamplePair (ln2) + lnM) * SamplePair (decibelsPerNeper);
    }

    /** Where the estimate and the exact value lie within relativeMargin of each other, and no
        boundary of single-precision rounding lies within that margin of the estimate, both
        round to the same single-precision number. Only positive normal samples are estimated.
    */
    SamplePair::Mask settles (SamplePair sample, SamplePair estimate) noexcept
    {
        const auto below = narrowedToSingle (estimate * SamplePair (1.0 - relativeMargin));
        const auto above = narrowedToSingle (estimate * SamplePair (1.0 + relativeMargin));
        return magnitudeWithin (sample, SamplePair (DBL_MIN), SamplePair (std::numeric_limits<double>::infinity()))
               & (below == above);
    }

    void levelsOfPair (double first, double second, double& firstLevel, double& secondLevel) noexcept
    {
        const SamplePair samples (first, second);
        const auto estimate = estimateDecibels (abs (samples));
        const auto settled = settles (samples, estimate);
        const auto levels = cleanSampleNarrowingFirst (estimate);

        firstLevel = settled.isSetInFirst() ? levels.first() : decibelLevelOf (first);
        secondLevel = settled.isSetInSecond() ? levels.second() : decibelLevelOf (second);
    }
}

double decibelLevelOf (double sample) noexcept
{
    return cleanSampleNarrowingFirst (sample == 0.0 ? -160.0 : 20.0 * std::log10 (std::abs (sample)));
}

void decibelLevelsOf (const double* samples, double* levels, int numSamples) noexcept
{
    int i = 0;

    for (; i + 1 < numSamples; i += 2)
        levelsOfPair (samples[i], samples[i + 1], levels[i], levels[i + 1]);

    if (i < numSamples)
    {
        double unused;
        levelsOfPair (samples[i], samples[i], levels[i], unused);
    }
}
