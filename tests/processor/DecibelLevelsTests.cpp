#include "processor/DecibelLevels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// The levels of a run must be bit for bit the levels the C library's log10 gives one by one,
// wherever the samples lie: the fast estimate may only ever settle a level it is sure of. Where
// this processor has no AVX2, its four-lane way is left untested here.
namespace
{
    bool sameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof (double)) == 0;
    }

    using LevelsOfRun = void (*) (const double*, double*, int) noexcept;

    struct Variant
    {
        const char* name;
        LevelsOfRun levelsOf;
        bool runsHere;
    };

    /** The levels of runs, as the compressor asks for them, and both ways of working them
        out, wherever this processor can run them.
    */
    std::vector<Variant> variants()
    {
        return { { "chosen", decibelLevelsOf, true },
                 { "SSE2", decibelLevelsOfSse2, true },
                 { "AVX2", decibelLevelsOfAvx2, hasAvx2() } };
    }

    /** Every sample's level from a run, against the level worked out alone: at every offset
        into the lanes, and alone at the end of a run that does not fill them; into an array of
        their own and in place, stored over the samples.
    */
    void expectLevelsOfRunMatch (const std::vector<double>& samples)
    {
        for (const auto& variant : variants())
        {
            if (! variant.runsHere)
                continue;

            for (const auto offset : { 0, 1, 2, 3 })
            {
                std::vector<double> run (samples.begin() + offset, samples.end());
                std::vector<double> levels (run.size());
                variant.levelsOf (run.data(), levels.data(), static_cast<int> (run.size()));

                auto inPlace = run;
                variant.levelsOf (inPlace.data(), inPlace.data(), static_cast<int> (inPlace.size()));

                for (size_t i = 0; i < run.size(); ++i)
                {
                    ASSERT_TRUE (sameBits (levels[i], decibelLevelOf (run[i])))
                        << variant.name << ": sample " << run[i] << " gave " << levels[i] << " instead of " << decibelLevelOf (run[i]);
                    ASSERT_TRUE (sameBits (inPlace[i], decibelLevelOf (run[i])))
                        << variant.name << " in place: sample " << run[i] << " gave " << inPlace[i] << " instead of " << decibelLevelOf (run[i]);
                }
            }
        }
    }

    TEST (DecibelLevels, OneSampleIsTheLibraryLevelCleaned)
    {
        struct Case
        {
            double sample, level;
        };

        const Case cases[] { { 0.0, -160.0 }, { -0.0, -160.0 }, { 1.0, 0.0 }, { -1.0, 0.0 }, { 10.0, 20.0 }, { -0.1, -20.0 }, { 1.0e-5, -100.0 }, { std::numeric_limits<double>::infinity(), 0.0 }, { std::nan (""), 0.0 } };

        for (const auto& c : cases)
            EXPECT_TRUE (sameBits (decibelLevelOf (c.sample), c.level)) << c.sample;

        EXPECT_TRUE (sameBits (decibelLevelOf (0.5), static_cast<double> (static_cast<float> (20.0 * std::log10 (0.5)))));
    }

    TEST (DecibelLevels, AwkwardSamplesGetTheLibraryLevels)
    {
        constexpr auto infinity = std::numeric_limits<double>::infinity();
        std::vector<double> samples { 0.0, -0.0, 1.0, -1.0, std::nextafter (1.0, 2.0), std::nextafter (1.0, 0.0),
                                      std::sqrt (2.0), std::nextafter (std::sqrt (2.0), 0.0), std::sqrt (0.5),
                                      std::nextafter (std::sqrt (0.5), 1.0), 2.0, 0.5, 10.0, 0.1, 1.0e-5,
                                      DBL_MIN, std::nextafter (DBL_MIN, 0.0), 1.0e-310, DBL_MAX, -DBL_MAX,
                                      static_cast<double> (FLT_MIN), static_cast<double> (FLT_MAX), 1.0e-20,
                                      infinity, -infinity, std::nan (""), -std::nan ("") };

        for (int exponent = -1074; exponent <= 1023; exponent += 7)
            samples.push_back (std::ldexp (1.0, exponent));

        expectLevelsOfRunMatch (samples);
    }

    TEST (DecibelLevels, RandomSamplesOverTheWholeRangeGetTheLibraryLevels)
    {
        std::mt19937_64 random (20261214);
        std::uniform_real_distribution<double> exponent (-130.0, 130.0), nearOne (-1.0e-6, 1.0e-6);
        std::uniform_int_distribution<std::uint64_t> anyBits;
        std::vector<double> samples;

        for (int i = 0; i < 400000; ++i)
        {
            // Single-precision samples after an input gain, as the compressor meets them.
            const auto single = static_cast<float> (std::exp2 (exponent (random)));
            samples.push_back ((i & 1) != 0 ? -1.0592537 * single : 1.0352869 * single);

            samples.push_back (1.0 + nearOne (random));

            const auto bits = anyBits (random);
            double any;
            std::memcpy (&any, &bits, sizeof any);
            samples.push_back (any);
        }

        expectLevelsOfRunMatch (samples);
    }

    TEST (DecibelLevels, SamplesWhoseLevelsLieNextToARoundingBoundaryGetTheLibraryLevels)
    {
        // Levels halfway between two single-precision numbers, and the samples around the one
        // that gives such a level: the estimate must leave these to log10.
        std::mt19937 random (7);
        std::uniform_real_distribution<float> level (-200.0f, 60.0f);
        std::vector<double> samples;

        for (int i = 0; i < 20000; ++i)
        {
            const auto below = level (random);
            const auto halfway = 0.5 * (static_cast<double> (below) + static_cast<double> (std::nextafter (below, 100.0f)));
            auto sample = std::pow (10.0, halfway / 20.0);

            for (int step = 0; step < 8; ++step)
            {
                samples.push_back (sample);
                samples.push_back (-sample);
                sample = std::nextafter (sample, 0.0);
            }
        }

        expectLevelsOfRunMatch (samples);
    }
}
