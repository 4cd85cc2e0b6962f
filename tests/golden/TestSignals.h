#pragma once

// Deterministic test signals: loud material that drives the compressors through and above their
// knee, silence, and every kind of sample the input cleaning must remove.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorlith::golden
{

    enum class Signal
    {
        loudSine, // just under 0 dBFS, different frequencies left and right
        burst, // silence, a loud burst well above the knee, silence
        ramp, // a sine swelling from -6 dB to +3.5 dB through the slow-attack zone
        silence,
        badSamples, // non-finite, subnormal, huge and boundary values among ordinary ones
        noise
    };

    inline const char* nameOf (Signal s)
    {
        switch (s)
        {
            case Signal::loudSine: return "LoudSine";
            case Signal::burst: return "Burst";
            case Signal::ramp: return "Ramp";
            case Signal::silence: return "Silence";
            case Signal::badSamples: return "BadSamples";
            case Signal::noise: return "Noise";
        }

        return "";
    }

    inline std::vector<double> badSampleValues()
    {
        const auto inf = std::numeric_limits<double>::infinity();
        const auto nan = std::numeric_limits<double>::quiet_NaN();
        const auto floatMin = static_cast<double> (FLT_MIN);
        const auto floatMax = static_cast<double> (FLT_MAX);

        return { nan, 0.5, -nan, inf, -0.25, -inf, 1.0e-310, 0.75, 1.0e-40, -1.0e-39,
                 floatMin, std::nextafter (floatMin, 0.0), floatMin * 0.5, -0.0, 0.0,
                 100000.0, -100000.0, 99999.99, -99999.99, 100000.5, 1.0e6, 1.0e39, -1.0e300,
                 std::numeric_limits<double>::max(), floatMax, -std::nextafter (floatMax, inf),
                 std::numeric_limits<double>::denorm_min(), 0.9, -0.95, 1.0e-30, 3.0 };
    }

    // Channel `channel` of `numSamples` samples starting at sample `offset` of an endless signal.
    inline std::vector<double> makeSignal (Signal kind, int channel, int offset, int numSamples, double sampleRate)
    {
        constexpr double twoPi = 6.283185307179586;
        std::vector<double> out (static_cast<std::size_t> (numSamples));
        const auto frequency = channel == 0 ? 997.0 : 1503.0;
        const auto bad = badSampleValues();
        auto seed = static_cast<std::uint32_t> (0x9e3779b9u * static_cast<std::uint32_t> (offset + 1)
                                                + 7919u * static_cast<std::uint32_t> (channel));

        for (int i = 0; i < numSamples; ++i)
        {
            const auto n = offset + i;
            const auto t = n / sampleRate;
            const auto sine = std::sin (twoPi * frequency * t + channel);
            double v = 0;

            switch (kind)
            {
                case Signal::loudSine:
                    v = 0.98 * sine;
                    break;
                case Signal::burst:
                {
                    const auto phase = n % 4000;
                    v = (phase >= 1000 && phase < 2200) ? (phase < 1600 ? 4.0 : 1500.0) * sine : 0.0;
                    break;
                }
                case Signal::ramp:
                    v = 0.5 * std::pow (3.0, (n % 3000) / 3000.0) * sine;
                    break;
                case Signal::silence:
                    v = 0.0;
                    break;
                case Signal::badSamples:
                {
                    const auto index = static_cast<std::size_t> (n + 5 * channel);
                    v = (index % 3 == 0) ? 0.9 * sine : bad[index % bad.size()];
                    break;
                }
                case Signal::noise:
                    seed = seed * 1664525u + 1013904223u;
                    v = (static_cast<double> (seed >> 8) / 16777216.0 - 0.5) * 2.4 * (0.2 + std::fabs (sine));
                    break;
            }

            out[static_cast<std::size_t> (i)] = v;
        }

        return out;
    }

} // namespace vorlith::golden
