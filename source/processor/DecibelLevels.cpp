#include "processor/DecibelLevels.h"

#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
    /** How far apart the estimate and the library's value can lie, relative to the value, with
        room to spare: the estimate is within 2^-42 of the exact logarithm (2^-44.7 is the worst
        seen), log10 within a few units in the last place (2^-50), while single precision rounds
        in steps of 2^-24 of the value or more.
    */
    constexpr double relativeMargin = 0x1.0p-36;

    constexpr double ln2 = 0.693147180559945309417;
    constexpr double decibelsPerNeper = 20.0 / 2.302585092994045684018;
    constexpr double squareRootOfTwo = 1.414213562373095048802;

    /** 1 + z/3 + z^2/5 + ... + z^7/15, the terms paired up (Estrin's scheme) so that the chain
        of operations through it is short. Every term is positive, so no order of adding them
        loses accuracy.
    */
    inline SamplePair seriesIn (SamplePair z) noexcept
    {
        const auto z2 = z * z;
        const auto z4 = z2 * z2;
        const auto pairOf = [z] (double c0, double c1) { return SamplePair (c0) + SamplePair (c1) * z; };

        const auto low = pairOf (1.0, 1.0 / 3.0) + pairOf (1.0 / 5.0, 1.0 / 7.0) * z2;
        const auto high = pairOf (1.0 / 9.0, 1.0 / 11.0) + pairOf (1.0 / 13.0, 1.0 / 15.0) * z2;
        return low + high * z4;
    }

    /** 20 log10 x for positive normal lanes, to within 2^-42 of the value. With x = 2^k m and
        m in [1/sqrt 2, sqrt 2), ln x = k ln 2 + ln m, and ln m = 2 atanh s = 2 s (1 + s^2/3 +
        s^4/5 + ...) with s = (m - 1) / (m + 1), so |s| < 0.172: the terms after s^14 / 15 add
        less than 2^-44. m - 1 is exact, so the estimate stays accurate relative to the value
        where x is close to 1 and the value close to 0. Where k is not 0, |ln x| is at least
        ln sqrt 2 and no more than three times smaller than either term, so their sum loses
        at most two bits more.
    */
    inline SamplePair estimateDecibels (SamplePair x) noexcept
    {
        auto m = significandOf (x);
        auto k = binaryExponentOf (x);
        const auto large = m >= SamplePair (squareRootOfTwo);
        m = SamplePair::select (large, m * SamplePair (0.5), m);
        k = k + SamplePair::keptWhere (large, SamplePair (1.0));

        const auto s = (m - SamplePair (1.0)) / (m + SamplePair (1.0));
        const auto lnM = (s + s) * seriesIn (s * s);
        return (k * SamplePair (ln2) + lnM) * SamplePair (decibelsPerNeper);
    }

    struct SettledLevels
    {
        SamplePair levels;
        SamplePair::Mask settled;
    };

    /** The cleaned levels of the lanes whose estimates settle them. The exact value lies within
        relativeMargin of the estimate; where both ends of that margin round to the same
        single-precision number, so does everything between them, the exact value among it.
        That number is the cleaned level as it stands: the level of a positive normal sample
        is 0 (the level of 1) or far inside the range of normal single-precision numbers.
        Only positive normal samples are estimated.
    */
    inline SettledLevels settle (SamplePair samples, SamplePair estimate) noexcept
    {
        const auto below = narrowedToSingle (estimate * SamplePair (1.0 - relativeMargin));
        const auto above = narrowedToSingle (estimate * SamplePair (1.0 + relativeMargin));
        const auto normal = magnitudeWithin (samples, SamplePair (DBL_MIN), SamplePair (std::numeric_limits<double>::infinity()));
        return { below, normal & (below == above) };
    }
}

double decibelLevelOf (double sample) noexcept
{
    return cleanSampleNarrowingFirst (sample == 0.0 ? -160.0 : 20.0 * std::log10 (std::abs (sample)));
}

void decibelLevelsOf (const double* samples, double* levels, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; i += 2)
    {
        // An odd run's last sample goes into both lanes.
        const auto pairs = i + 1 < numSamples;
        const SamplePair pair (samples[i], samples[pairs ? i + 1 : i]);

        const auto [pairLevels, settled] = settle (pair, estimateDecibels (abs (pair)));

        levels[i] = settled.isSetInFirst() ? pairLevels.first() : decibelLevelOf (samples[i]);

        if (pairs)
            levels[i + 1] = settled.isSetInSecond() ? pairLevels.second() : decibelLevelOf (samples[i + 1]);
    }
}
