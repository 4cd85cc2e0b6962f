#pragma once

#include "processor/SampleArithmetic.h"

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
*/
class BiquadRun
{
public:
    /** A filter that passes nothing, for a character that does not run. */
    BiquadRun() noexcept
        : BiquadRun ({}, {})
    {}

    BiquadRun (const BiquadCoefficients& c, const BiquadState& s) noexcept
        : b0 (c.b0)
        , b1 (c.b1)
        , b2 (c.b2)
        , a1 (c.a1)
        , a2 (c.a2)
        , x1 (s.x1)
        , x2 (s.x2)
        , y1 (s.y1)
        , y2 (s.y2)
    {
    }

    double process (double cleanInput) noexcept
    {
        // The tiny constant added to every output keeps a silent filter away from subnormal numbers.
        constexpr auto antiDenormal = static_cast<double> (1.0e-20f);

        auto acc = ((b0 * cleanInput + b1 * x1) + b2 * x2) - a1 * y1 - a2 * y2;
        acc = acc + antiDenormal;
        const auto output = cleanSampleNarrowingFirst (acc);

        x2 = x1;
        y2 = y1;
        x1 = cleanInput;
        y1 = output;

        return output;
    }

    void store (BiquadState& s) const noexcept
    {
        s = { x1, x2, y1, y2 };
    }

private:
    double b0, b1, b2, a1, a2;
    double x1, x2, y1, y2;
};

/** One direct form I step of a filter whose history is kept in s. The input is cleaned first:
    a subnormal, infinite or NaN sample enters the filter as 0.
*/
inline double processDirectFormI (const BiquadCoefficients& c, BiquadState& s, double x) noexcept
{
    BiquadRun run (c, s);
    const auto output = run.process (cleanSample (x));
    run.store (s);
    return output;
}
