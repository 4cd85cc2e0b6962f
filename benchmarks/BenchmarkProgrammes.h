#pragma once

// Long input programmes, so that no benchmark replays one short block that the branch
// predictor could learn.

#include <cfloat>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace vorlith::bench
{

    constexpr double sampleRate = 48000.0;
    constexpr int programmeFrames = 1 << 16;

    enum class Input
    {
        noise, // Gaussian, 0.3 RMS: most samples inside the compressors' knee
        special, // only NaN, infinities, subnormals and values too large to keep
        halfSpecial, // noise with half of its samples replaced by special values
        silence
    };

    inline const char* nameOf (Input input)
    {
        switch (input)
        {
            case Input::noise: return "Noise";
            case Input::special: return "Special";
            case Input::halfSpecial: return "HalfSpecial";
            case Input::silence: return "Silence";
        }

        return "";
    }

    inline double specialValue (std::size_t index)
    {
        const double values[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 1.0e300, -1.0e39, 1.0e6, -100000.0,
                                1.0e-310, -1.0e-40, static_cast<double> (FLT_MAX) * 2.0 };
        return values[index % std::size (values)];
    }

    /** Both channels, one after the other, each programmeFrames long. */
    inline std::vector<double> makeProgramme (Input input, unsigned seed = 1)
    {
        std::mt19937 random (seed);
        std::normal_distribution<double> noise (0.0, 0.3);
        std::uniform_int_distribution<std::size_t> pick (0, 1023);
        std::vector<double> samples (2 * static_cast<std::size_t> (programmeFrames));

        for (auto& sample : samples)
        {
            switch (input)
            {
                case Input::noise: sample = noise (random); break;
                case Input::special: sample = specialValue (pick (random)); break;
                case Input::halfSpecial: sample = (pick (random) & 1) != 0 ? specialValue (pick (random)) : noise (random); break;
                case Input::silence: sample = 0.0; break;
            }
        }

        return samples;
    }

} // namespace vorlith::bench
