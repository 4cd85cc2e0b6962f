#pragma once

#ifndef __AVX2__
#error "SampleQuad needs AVX2: include it only in a file compiled for it"
#endif

#include <immintrin.h>

/** Four values worked in step, one in each lane of an AVX register: what SamplePair is for
    two, for the stages that have four independent samples at hand. Every operation is the
    IEEE operation of the scalar code on each lane. Only the code compiled for AVX2, and
    called where the processor has it, may use it.
*/
class SampleQuad
{
public:
    explicit SampleQuad (double value) noexcept
        : lanes (_mm256_set1_pd (value))
    {
    }

    static SampleQuad load (const double* source) noexcept { return SampleQuad (_mm256_loadu_pd (source)); }
    void store (double* destination) const noexcept { _mm256_storeu_pd (destination, lanes); }

    friend SampleQuad operator+ (SampleQuad a, SampleQuad b) noexcept { return SampleQuad (_mm256_add_pd (a.lanes, b.lanes)); }
    friend SampleQuad operator- (SampleQuad a, SampleQuad b) noexcept { return SampleQuad (_mm256_sub_pd (a.lanes, b.lanes)); }
    friend SampleQuad operator* (SampleQuad a, SampleQuad b) noexcept { return SampleQuad (_mm256_mul_pd (a.lanes, b.lanes)); }
    friend SampleQuad operator/ (SampleQuad a, SampleQuad b) noexcept { return SampleQuad (_mm256_div_pd (a.lanes, b.lanes)); }

    /** A lane mask: all ones where a comparison holds. */
    struct Mask
    {
        __m256d bits;

        friend Mask operator& (Mask a, Mask b) noexcept { return { _mm256_and_pd (a.bits, b.bits) }; }

        /** Bit i set where lane i is. */
        int laneBits() const noexcept { return _mm256_movemask_pd (bits); }
    };

    // Ordered, quiet comparisons: false for a NaN, as the scalar operators are.
    friend Mask operator<(SampleQuad a, SampleQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_LT_OQ) }; }
    friend Mask operator>= (SampleQuad a, SampleQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_GE_OQ) }; }
    friend Mask operator== (SampleQuad a, SampleQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_EQ_OQ) }; }

    /** Where the mask is set, whenSet's lane; elsewhere otherwise's. */
    static SampleQuad select (Mask mask, SampleQuad whenSet, SampleQuad otherwise) noexcept
    {
        return SampleQuad (_mm256_blendv_pd (otherwise.lanes, whenSet.lanes, mask.bits));
    }

    /** Each lane kept where the mask is set, +0 elsewhere. */
    static SampleQuad keptWhere (Mask mask, SampleQuad value) noexcept { return SampleQuad (_mm256_and_pd (mask.bits, value.lanes)); }

    friend SampleQuad abs (SampleQuad a) noexcept { return SampleQuad (_mm256_andnot_pd (_mm256_set1_pd (-0.0), a.lanes)); }

    /** Each lane rounded to single precision, held in double precision again. */
    friend SampleQuad narrowedToSingle (SampleQuad a) noexcept { return SampleQuad (_mm256_cvtps_pd (_mm256_cvtpd_ps (a.lanes))); }

    /** For a positive normal number, its significand: the value scaled by a power of two into [1, 2). */
    friend SampleQuad significandOf (SampleQuad a) noexcept
    {
        const auto fraction = _mm256_and_si256 (_mm256_castpd_si256 (a.lanes), _mm256_set1_epi64x (0x000fffffffffffff));
        return SampleQuad (_mm256_castsi256_pd (_mm256_or_si256 (fraction, _mm256_castpd_si256 (_mm256_set1_pd (1.0)))));
    }

    /** For a positive normal number, the power of two its significand is scaled by. */
    friend SampleQuad binaryExponentOf (SampleQuad a) noexcept
    {
        // The biased exponent put below the significand of 2^52, which holds it exactly.
        const auto biased = _mm256_srli_epi64 (_mm256_castpd_si256 (a.lanes), 52);
        const auto twoToThe52 = _mm256_set1_pd (0x1.0p52);
        const auto withBiased = _mm256_castsi256_pd (_mm256_or_si256 (biased, _mm256_castpd_si256 (twoToThe52)));
        return SampleQuad (_mm256_sub_pd (withBiased, _mm256_add_pd (twoToThe52, _mm256_set1_pd (1023.0))));
    }

private:
    explicit SampleQuad (__m256d value) noexcept
        : lanes (value)
    {
    }

    __m256d lanes;
};

/** True where the magnitude lies in [lowest, beyond); false for NaN. */
inline SampleQuad::Mask magnitudeWithin (SampleQuad value, SampleQuad lowest, SampleQuad beyond) noexcept
{
    const auto magnitude = abs (value);
    return (magnitude >= lowest) & (magnitude < beyond);
}
