#pragma once

#include <cfloat>
#include <limits>

/*  The fast estimate of a sample's level, for any register type of lanes (SamplePair, or
    SampleQuad where the processor has AVX2): every lane does the same IEEE operations.
*/
namespace decibelEstimate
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
    template <typename Lanes>
    inline Lanes seriesIn (Lanes z) noexcept
    {
        const auto z2 = z * z;
        const auto z4 = z2 * z2;
        const auto pairOf = [z] (double c0, double c1) { return Lanes (c0) + Lanes (c1) * z; };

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
    template <typename Lanes>
    inline Lanes estimateDecibels (Lanes x) noexcept
    {
        auto m = significandOf (x);
        auto k = binaryExponentOf (x);
        const auto large = m >= Lanes (squareRootOfTwo);
        m = Lanes::select (large, m * Lanes (0.5), m);
        k = k + Lanes::keptWhere (large, Lanes (1.0));

        const auto s = (m - Lanes (1.0)) / (m + Lanes (1.0));
        const auto lnM = (s + s) * seriesIn (s * s);
        return (k * Lanes (ln2) + lnM) * Lanes (decibelsPerNeper);
    }

    template <typename Lanes>
    struct SettledLevels
    {
        Lanes levels;
        typename Lanes::Mask settled;
    };

    /** The cleaned levels of the samples whose estimates settle them. The exact value lies
        within relativeMargin of the estimate; where both ends of that margin round to the same
        single-precision number, so does everything between them, the exact value among it.
        That number is the cleaned level as it stands: the level of a positive normal sample
        is 0 (the level of 1) or far inside the range of normal single-precision numbers.
        Only positive normal samples are estimated.
    */
    template <typename Lanes>
    inline SettledLevels<Lanes> settle (Lanes samples) noexcept
    {
        const auto estimate = estimateDecibels (abs (samples));
        const auto below = narrowedToSingle (estimate * Lanes (1.0 - relativeMargin));
        const auto above = narrowedToSingle (estimate * Lanes (1.0 + relativeMargin));
        const auto normal = magnitudeWithin (samples, Lanes (DBL_MIN), Lanes (std::numeric_limits<double>::infinity()));
        return { below, normal & (below == above) };
    }
} // namespace decibelEstimate
