// The reference model itself, checked against the design's published figures, so that a
// golden comparison is only as trusted as these numbers.

#include "reference/ReferenceSignalPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorlith::reference
{
    namespace
    {
        // Relative agreement to six significant digits.
        void expectSixDigits (double actual, double expected)
        {
            // The tolerance is half a unit in the sixth significant digit of expected: 5e-6 for
            // 1.01277 and 5e-7 for -0.729123. An expected value of 0 gives log10 = -inf and a
            // tolerance of 0, so it demands an exact match.
            EXPECT_LE (std::fabs (actual - expected), 0.5e-5 * std::pow (10.0, std::floor (std::log10 (std::fabs (expected)))))
                << "actual " << actual << ", expected " << expected;
        }

        TEST (ReferenceModel, SharedConstants)
        {
            // Exact values that the hand-derived tests reuse. The two input gains are 10^(0.3/20)
            // and 10^(0.5/20), and the output fader maps 0, 0.5 and 1 to -6, 0 and +6 dB.
            EXPECT_EQ (lambda(), 2.3025851249694824);
            EXPECT_EQ (typeACompressorSettings().inputGain, 1.0351421671758307);
            EXPECT_EQ (typeNCompressorSettings().inputGain, 1.0592537260240413);
            EXPECT_EQ (ReferenceSignalPath::outputGain (0.0f), 0.5011872288195681);
            EXPECT_EQ (ReferenceSignalPath::outputGain (0.5f), 1.0);
            EXPECT_EQ (ReferenceSignalPath::outputGain (1.0f), 1.995262334108695);
            // Cleaning narrows to float, so -0.1 comes back as the double value of -0.1f.
            // snapFader turns 0.12345f into 0.123f.
            EXPECT_EQ (cleaned (-0.1), -0.10000000149011612);
            EXPECT_EQ (snapFader (0.12345f), 0.123f);
        }

        TEST (ReferenceModel, CleaningKeepsOnlyNormalSinglePrecisionValues)
        {
            struct Row
            {
                double in, out;
            };
            // Same rule as narrowedOrZero in the hand-derived tests: only normal floats below
            // 100000 in magnitude pass, for example 99999.99 but not 99999.999.
            const Row rows[] = {
                { 0.1, static_cast<double> (0.1f) },
                { 1.0e-40, 0.0 },
                { -0.0, 0.0 },
                { std::numeric_limits<double>::quiet_NaN(), 0.0 },
                { -std::numeric_limits<double>::infinity(), 0.0 },
                { 1.0e39, 0.0 },
                { 99999.99, 99999.9921875 },
                { 99999.999, 0.0 },
                { -100000.0, 0.0 },
            };

            for (const auto& row : rows)
            {
                const auto out = ReferenceSignalPath::cleanInput (row.in);
                EXPECT_EQ (out, row.out) << row.in;
                // A zero result must be +0. EXPECT_EQ alone would accept -0.0, since it compares
                // equal to 0.0.
                EXPECT_FALSE (std::signbit (out) && out == 0.0) << row.in;
            }
        }

        TEST (ReferenceModel, FilterDesignsMatchThePublishedCoefficients)
        {
            struct Row
            {
                double rate;
                // A plain function pointer. The capture-less lambdas below convert to it, letting
                // each row pick a different filter of the path.
                const Biquad& (*pick) (const ReferenceSignalPath&);
                double b0, b1, b2, a2;
            };
            const auto typeA = [] (const ReferenceSignalPath& p) -> const Biquad& { return p.typeA[1]; };
            const auto high = [] (const ReferenceSignalPath& p) -> const Biquad& { return p.typeNHigh[1]; };
            const auto low = [] (const ReferenceSignalPath& p) -> const Biquad& { return p.typeNLow[1]; };

            // Published b0, b1, b2 and a2 for each design. The 44.1 kHz row differs from the 48
            // kHz Type A row, so the design depends on the sample rate.
            const Row rows[] = {
                { 48000.0, typeA, 1.01277, -0.729123, 0.445479, 0.458245 },
                { 48000.0, high, 1.01097, -1.08507, 0.523553, 0.534522 },
                { 48000.0, low, 1.00040, -1.99331, 0.993079, 0.993477 },
                { 44100.0, typeA, 1.01322, -0.601214, 0.425885, 0.439102 },
            };

            for (const auto& row : rows)
            {
                ReferenceSignalPath path;
                path.prepare (row.rate);
                const auto& f = row.pick (path);
                expectSixDigits (f.b0, row.b0);
                expectSixDigits (f.b1, row.b1);
                // a1 is not checked against a figure of its own; it must equal b1 exactly.
                EXPECT_EQ (f.a1, f.b1);
                expectSixDigits (f.b2, row.b2);
                expectSixDigits (f.a2, row.a2);
            }
        }

        TEST (ReferenceModel, SinglePrecisionTangentIsCorrectlyRounded)
        {
            // tan of pi/6 in single precision lies 2.97897e-8 above the lower and 2.98149e-8 below
            // the upper of its two neighbouring floats.
            const auto x = static_cast<float> (8000.0 * 3.141592653589793 / 48000.0);
            // x is the float nearest pi/6. Being closer to the lower neighbour, the correctly
            // rounded tangent is that lower float.
            EXPECT_EQ (static_cast<double> (tanSingle (x)), 0.57735025882720947);
            // powSingle must be exact where the true result is representable as a float.
            EXPECT_EQ (powSingle (2.0f, 1.0f), 2.0f);
            EXPECT_EQ (powSingle (10.0f, 2.0f), 100.0f);
        }

        TEST (ReferenceModel, BandwidthGivesTheDesignedQ)
        {
            EXPECT_EQ (Biquad::qFor (1.0f), 2.0f);
            EXPECT_EQ (Biquad::qFor (1.3f), 1.1655432f);
        }

        TEST (ReferenceModel, FirstSilentFilterOutputIsTheOffset)
        {
            ReferenceSignalPath path;
            path.prepare (48000.0);
            // A freshly prepared filter fed silence outputs exactly the float 1e-20, widened to
            // double. A second fresh filter fed a NaN gives the same first output.
            EXPECT_EQ (path.typeA[0].process (0.0), 9.999999682655225e-21);
            EXPECT_EQ (path.typeA[1].process (std::numeric_limits<double>::quiet_NaN()), 9.999999682655225e-21);
        }

        TEST (ReferenceModel, TimeCoefficientsAt48k)
        {
            TimeCoefficientCache cache;
            Compressor compressor;
            double a = 0, b = 0;
            // One call with silence fills the cache's coefficients for 48 kHz.
            compressor.process (cache, 0.0, 0.0, a, b, 48000.0, typeACompressorSettings(),
                                -std::numeric_limits<double>::infinity(), false);
            EXPECT_NEAR (cache.attackCoefficient, 0.979382, 0.5e-6);
            EXPECT_NEAR (cache.releaseCoefficient, 0.993080, 0.5e-6);
            // Not read from the cache. It confirms the 0.989637 figure the hand-derived test uses
            // for twice the attack time.
            EXPECT_NEAR (std::exp (-1000.0 / (2.0 * 48000.0)), 0.989637, 0.5e-6);
        }

        TEST (ReferenceModel, SteadyLevelsSettleAtThePublishedGainReduction)
        {
            struct Row
            {
                double levelDb, reductionDb;
            };

            for (const auto row : { Row { 0.0, 1.68379 }, Row { -10.0, 0.425356 }, Row { -20.2, 0.0 } })
            {
                TimeCoefficientCache cache;
                Compressor compressor;
                const auto settings = typeACompressorSettings();
                // Divided by the input gain so the level after it is levelDb. The second path is
                // fed the negation of the first.
                const auto input = std::pow (10.0, row.levelDb / 20.0) / settings.inputGain;
                double a = 0, b = 0;

                for (int i = 0; i < 4800; ++i)
                    compressor.process (cache, input, -input, a, b, 48000.0, settings,
                                        -std::numeric_limits<double>::infinity(), false);

                // The single-precision envelope stops where one smoothing step falls below half a unit
                // in the last place, a few millionths of a decibel short of the exact figure.
                EXPECT_NEAR (compressor.channels[0].smoothedEnvelope, row.reductionDb, 1.0e-5);
                // Opposite-signed inputs must drive identical envelopes and give outputs of
                // exactly opposite sign.
                EXPECT_EQ (compressor.channels[0].smoothedEnvelope, compressor.channels[1].smoothedEnvelope);
                EXPECT_EQ (a, -b);
            }
        }

        TEST (ReferenceModel, MonoCompressorLeavesTheSecondOutputAndClearsItsEnvelopes)
        {
            TimeCoefficientCache cache;
            Compressor compressor;
            // Nonzero starting values, so the checks below show that mono processing resets the
            // second channel.
            compressor.channels[1] = { 3.0, 2.0, 1.0 };
            double a = 0, b = 42.0;
            // With mono set, b must keep 42.0 and the second channel's envelopes must return to 0,
            // with its last gain-computer output at 1.0. Meanwhile the first channel responds to
            // the 5.0 input.
            compressor.process (cache, 5.0, 7.0, a, b, 44100.0, typeNCompressorSettings(), -1000.0, true);
            EXPECT_EQ (b, 42.0);
            EXPECT_EQ (compressor.channels[1].peakEnvelope, 0.0);
            EXPECT_EQ (compressor.channels[1].smoothedEnvelope, 0.0);
            EXPECT_EQ (compressor.channels[1].lastGainComputerOutput, 1.0);
            EXPECT_GT (compressor.channels[0].smoothedEnvelope, 0.0);
        }
    }
} // namespace vorlith::reference
