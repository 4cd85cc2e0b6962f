#pragma once

#include "processor/SampleArithmetic.h"

#include <emmintrin.h>

/** Two values worked in step, one in each lane of an SSE2 register: the two paths of a
    character, or the two channels of one filter. Every operation is the IEEE operation of
    the scalar code on each lane, so each lane's result is bit for bit the scalar one; the
    pair only halves the instructions, which the filters' and the gain computer's loops are
    bound by.
*/
class SamplePair
{
public:
    SamplePair() noexcept
        : lanes (_mm_setzero_pd())
    {
    }

    /** The same value in both lanes. */
    explicit SamplePair (double value) noexcept
        : lanes (_mm_set1_pd (value))
    {
    }

    SamplePair (double first, double second) noexcept
        : lanes (_mm_set_pd (second, first))
    {
    }

    double first() const noexcept { return _mm_cvtsd_f64 (lanes); }
    double second() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes, lanes)); }

    friend SamplePair operator+ (SamplePair a, SamplePair b) noexcept { return SamplePair (_mm_add_pd (a.lanes, b.lanes)); }
    friend SamplePair operator- (SamplePair a, SamplePair b) noexcept { return SamplePair (_mm_sub_pd (a.lanes, b.lanes)); }
    friend SamplePair operator* (SamplePair a, SamplePair b) noexcept { return SamplePair (_mm_mul_pd (a.lanes, b.lanes)); }
    friend SamplePair operator/ (SamplePair a, SamplePair b) noexcept { return SamplePair (_mm_div_pd (a.lanes, b.lanes)); }

    /** A lane mask: all ones where a comparison holds. */
    struct Mask
    {
        __m128d bits;

        friend Mask operator& (Mask a, Mask b) noexcept { return { _mm_and_pd (a.bits, b.bits) }; }

        bool anySet() const noexcept { return _mm_movemask_pd (bits) != 0; }
        bool allSet() const noexcept { return _mm_movemask_pd (bits) == 3; }
        bool isSetInFirst() const noexcept { return (_mm_movemask_pd (bits) & 1) != 0; }
        bool isSetInSecond() const noexcept { return (_mm_movemask_pd (bits) & 2) != 0; }
    };

    friend Mask operator<(SamplePair a, SamplePair b) noexcept { return { _mm_cmplt_pd (a.lanes, b.lanes) }; }
    friend Mask operator<= (SamplePair a, SamplePair b) noexcept { return { _mm_cmple_pd (a.lanes, b.lanes) }; }
    friend Mask operator>= (SamplePair a, SamplePair b) noexcept { return { _mm_cmpge_pd (a.lanes, b.lanes) }; }
    friend Mask operator== (SamplePair a, SamplePair b) noexcept { return { _mm_cmpeq_pd (a.lanes, b.lanes) }; }

    /** Where the mask is set, whenSet's lane; elsewhere otherwise's. */
    static SamplePair select (Mask mask, SamplePair whenSet, SamplePair otherwise) noexcept
    {
        return SamplePair (_mm_or_pd (_mm_and_pd (mask.bits, whenSet.lanes), _mm_andnot_pd (mask.bits, otherwise.lanes)));
    }

    /** Each lane kept where the mask is set, +0 elsewhere. */
    static SamplePair keptWhere (Mask mask, SamplePair value) noexcept { return SamplePair (_mm_and_pd (mask.bits, value.lanes)); }

    /** a > b ? a : b, lane by lane. */
    friend SamplePair max (SamplePair a, SamplePair b) noexcept { return SamplePair (_mm_max_pd (a.lanes, b.lanes)); }

    /** second > first ? second : first. */
    double largerLane() const noexcept { return _mm_cvtsd_f64 (_mm_max_sd (_mm_shuffle_pd (lanes, lanes, 1), lanes)); }

    /** The sign flipped, as negation does (not 0 - a, which gives +0 for +0). */
    friend SamplePair operator- (SamplePair a) noexcept { return SamplePair (_mm_xor_pd (_mm_set1_pd (-0.0), a.lanes)); }

    friend SamplePair abs (SamplePair a) noexcept { return SamplePair (_mm_andnot_pd (_mm_set1_pd (-0.0), a.lanes)); }

    /** Each lane rounded to single precision, held in double precision again. */
    friend SamplePair narrowedToSingle (SamplePair a) noexcept { return SamplePair (_mm_cvtps_pd (_mm_cvtpd_ps (a.lanes))); }

    /** For a positive normal number, its significand: the value scaled by a power of two into [1, 2). */
    friend SamplePair significandOf (SamplePair a) noexcept
    {
        const auto fraction = _mm_and_si128 (_mm_castpd_si128 (a.lanes), _mm_set1_epi64x (0x000fffffffffffff));
        return SamplePair (_mm_castsi128_pd (_mm_or_si128 (fraction, _mm_castpd_si128 (_mm_set1_pd (1.0)))));
    }

    /** For a positive normal number, the power of two its significand is scaled by. */
    friend SamplePair binaryExponentOf (SamplePair a) noexcept
    {
        // The biased exponent put below the significand of 2^52, which holds it exactly.
        const auto biased = _mm_srli_epi64 (_mm_castpd_si128 (a.lanes), 52);
        const auto twoToThe52 = _mm_set1_pd (0x1.0p52);
        const auto withBiased = _mm_castsi128_pd (_mm_or_si128 (biased, _mm_castpd_si128 (twoToThe52)));
        return SamplePair (_mm_sub_pd (withBiased, _mm_add_pd (twoToThe52, _mm_set1_pd (1023.0))));
    }

private:
    explicit SamplePair (__m128d value) noexcept
        : lanes (value)
    {
    }

    __m128d lanes;
};

/** magnitudeWithin, lane by lane. */
inline SamplePair::Mask magnitudeWithin (SamplePair value, SamplePair lowest, SamplePair beyond) noexcept
{
    const auto magnitude = abs (value);
    return (magnitude >= lowest) & (magnitude < beyond);
}

/** cleanSample, lane by lane. */
inline SamplePair cleanSample (SamplePair value) noexcept
{
    const auto kept = magnitudeWithin (value, SamplePair (smallestNormalSingleMagnitude),
                                       SamplePair (beyondLargestSingleMagnitude));
    return narrowedToSingle (SamplePair::keptWhere (kept, value));
}

/** cleanSampleNarrowingFirst, lane by lane. */
inline SamplePair cleanSampleNarrowingFirst (SamplePair value) noexcept
{
    const auto narrowed = narrowedToSingle (value);
    const auto kept = magnitudeWithin (value, SamplePair (smallestNormalSingleMagnitude),
                                       SamplePair (beyondLargestSingleMagnitude));
    return SamplePair::keptWhere (kept, narrowed);
}
