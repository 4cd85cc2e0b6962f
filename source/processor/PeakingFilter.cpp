#include "processor/PeakingFilter.h"

namespace
{
    // Single-precision tangent and power, correctly rounded: computed in double and rounded
    // once. The C library's tanf and powf may be an ulp off, which moves the coefficients.
    float tanSingle (float x) noexcept
    {
        return narrowToSingle (std::tan (static_cast<double> (x)));
    }

    float powSingle (float base, float exponent) noexcept
    {
        return narrowToSingle (std::pow (static_cast<double> (base), static_cast<double> (exponent)));
    }
}

float peakingFilterQ (float bandwidth) noexcept
{
    const auto inverseBandwidth = narrowToSingle (1.0 / static_cast<double> (bandwidth));
    const auto numerator = powSingle (2.0f, inverseBandwidth);
    const auto denominator = powSingle (2.0f, bandwidth);

    return narrowToSingle (static_cast<double> (numerator) / (static_cast<double> (denominator) - 1.0));
}

BiquadCoefficients designPeakingFilter (float sampleRate, float frequency,
                                        float gainDb, float bandwidth) noexcept
{
    constexpr double pi = 3.141592653589793;

    // The bilinear design only exists below half the sample rate; above it the filter would
    // be unstable and blow up. At such low rates the filter passes its input through instead.
    if (! (static_cast<double> (frequency) < 0.5 * static_cast<double> (sampleRate)))
        return { 1.0, 0.0, 0.0, 0.0, 0.0 };

    const auto k = tanSingle (narrowToSingle ((static_cast<double> (frequency) * pi) / static_cast<double> (sampleRate)));
    const auto v = powSingle (10.0f, narrowToSingle (static_cast<double> (gainDb) / 20.0));
    const auto q = peakingFilterQ (bandwidth);

    const auto kSquared = static_cast<double> (k * k);
    const auto kOverQ = static_cast<double> (k / q);

    BiquadCoefficients c;

    if (! (gainDb < 0.0f))
    {
        const auto a0 = static_cast<double> (narrowToSingle ((kOverQ + 1.0) + kSquared));
        const auto vkOverQ = static_cast<double> ((v * k) / q);

        c.b0 = ((vkOverQ + 1.0) + kSquared) / a0;
        c.b1 = ((kSquared - 1.0) + (kSquared - 1.0)) / a0;
        c.b2 = ((1.0 - vkOverQ) + kSquared) / a0;
        c.a2 = ((1.0 - kOverQ) + kSquared) / a0;
    }
    else
    {
        const auto kOverQv = static_cast<double> (k / (q * v));
        const auto a0 = static_cast<double> (narrowToSingle ((kOverQv + 1.0) + kSquared));

        c.b0 = ((kOverQ + 1.0) + kSquared) / a0;
        c.b1 = ((kSquared - 1.0) + (kSquared - 1.0)) / a0;
        c.b2 = ((1.0 - kOverQ) + kSquared) / a0;
        c.a2 = ((1.0 - kOverQv) + kSquared) / a0;
    }

    c.a1 = c.b1;
    return c;
}
