#pragma once

#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"

#include <type_traits>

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

/** Q of a peaking filter of the given bandwidth, as 2^(1/bw) / (2^bw - 1). */
float peakingFilterQ (float bandwidth) noexcept;

/** Peaking (bell) filter, bilinear transform with pre-warped centre frequency: the boost form
    for gainDb >= 0 (and NaN), the cut form below. A centre frequency at or above half the
    sample rate gives a filter that passes its input through.
*/
BiquadCoefficients designPeakingFilter (float sampleRate, float frequency,
                                        float gainDb, float bandwidth) noexcept;

/** A filter working through a run of samples with its history held in locals (registers,
    once inlined); store() writes the history back. The stored history is clean, so it goes
    around without being cleaned again; the caller hands in clean inputs.

    Value is double for one filter, or SamplePair for two filters worked in step, one per lane;
    the coefficients and histories are then given per lane, first lane first.
*/
template <typename Value>
class BiquadRun
{
public:
    /** A filter that passes nothing, for a character that does not run. */
    BiquadRun() noexcept = default;

    BiquadRun (const BiquadCoefficients* c, const BiquadState* s) noexcept
        : b0 (lanesOf (c, &BiquadCoefficients::b0))
        , b1 (lanesOf (c, &BiquadCoefficients::b1))
        , b2 (lanesOf (c, &BiquadCoefficients::b2))
        , a1 (lanesOf (c, &BiquadCoefficients::a1))
        , a2 (lanesOf (c, &BiquadCoefficients::a2))
        , x1 (lanesOf (s, &BiquadState::x1))
        , x2 (lanesOf (s, &BiquadState::x2))
        , y1 (lanesOf (s, &BiquadState::y1))
        , y2 (lanesOf (s, &BiquadState::y2))
    {
    }

    Value process (Value cleanInput) noexcept
    {
        // The tiny constant added to every output keeps a silent filter away from subnormal numbers.
        const auto antiDenormal = Value (static_cast<double> (1.0e-20f));

        auto acc = ((b0 * cleanInput + b1 * x1) + b2 * x2) - a1 * y1 - a2 * y2;
        acc = acc + antiDenormal;
        const auto output = cleanSampleNarrowingFirst (acc);

        x2 = x1;
        y2 = y1;
        x1 = cleanInput;
        y1 = output;

        return output;
    }

    void store (BiquadState* s) const noexcept
    {
        if constexpr (std::is_same_v<Value, double>)
        {
            *s = { x1, x2, y1, y2 };
        }
        else
        {
            s[0] = { x1.first(), x2.first(), y1.first(), y2.first() };
            s[1] = { x1.second(), x2.second(), y1.second(), y2.second() };
        }
    }

private:
    template <typename Source>
    static Value lanesOf (const Source* sources, double Source::*member) noexcept
    {
        if constexpr (std::is_same_v<Value, double>)
            return sources[0].*member;
        else
            return { sources[0].*member, sources[1].*member };
    }

    Value b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    Value x1 {}, x2 {}, y1 {}, y2 {};
};

/** One direct form I step of a filter whose history is kept in s. The input is cleaned first:
    a subnormal, infinite or NaN sample enters the filter as 0.
*/
inline double processDirectFormI (const BiquadCoefficients& c, BiquadState& s, double x) noexcept
{
    BiquadRun<double> run (&c, &s);
    const auto output = run.process (cleanSample (x));
    run.store (&s);
    return output;
}
