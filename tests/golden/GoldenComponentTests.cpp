// The processor's building blocks (filter design and step, compressor, width stage) driven
// directly, with settings the fixed signal path never uses, against the reference model.

#include "golden/GoldenHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorlith::golden
{
    namespace
    {
        // Processor and reference outputs are compared through bitsOf on every sample, including
        // NaN and infinite ones that these constants feed in.
        constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
        constexpr auto inf = std::numeric_limits<double>::infinity();

        std::vector<double> filterInput()
        {
            // A unit impulse, then NaN, negative infinity, 1e-40 (below float's smallest normal
            // value), ordinary values and large ones up to ±3e38. After that comes a sine with
            // 1e-39 added at i = 7, 57, 107 and so on, so the filter state meets bad, tiny and
            // steady input.
            std::vector<double> x { 1.0, 0.0, 0.0, nan, -inf, 1.0e-40, 0.5, -0.25, 1.0e30, 3.0e38, -3.0e38, 0.0 };

            for (int i = 0; i < 400; ++i)
                x.push_back (0.8 * std::sin (0.3 * i) + ((i % 50 == 7) ? 1.0e-39 : 0.0));

            return x;
        }

        TEST (GoldenComponents, PeakingFiltersDesignedWithAnySettingsStepLikeTheReference)
        {
            struct Row
            {
                float rate, frequency, gainDb, bandwidth;
            };
            // 16001 Hz puts 8000 Hz just below half the rate and 16000 Hz exactly at it; other
            // rows cover 0 dB gain, a NaN gain, 8000 Hz at 8000 Hz, and 30000 Hz above half of
            // 44100.
            const Row rows[] = {
                { 48000.0f, 8000.0f, 0.4f, 1.3f },
                { 44100.0f, 100.0f, 1.0f, 1.0f },
                { 96000.0f, 1000.0f, -6.0f, 0.7f },
                { 22050.0f, 5000.0f, -0.4f, 2.0f },
                { 192000.0f, 30.0f, 12.0f, 0.3f },
                { 48000.0f, 1000.0f, 0.0f, 1.0f },
                { 48000.0f, 2000.0f, std::numeric_limits<float>::quiet_NaN(), 1.3f },
                { 8000.0f, 3900.0f, 3.0f, 1.3f },
                { 32000.0f, 440.0f, -24.0f, 3.0f },
                { 16001.0f, 8000.0f, 0.4f, 1.3f },
                { 16000.0f, 8000.0f, 0.4f, 1.3f },
                { 11025.0f, 6000.0f, -3.0f, 1.3f },
                { 8000.0f, 8000.0f, 0.4f, 1.3f },
                { 44100.0f, 30000.0f, 1.0f, 1.0f },
            };

            const VorlithAudioProcessor::PeakFilter filters[] = {
                VorlithAudioProcessor::typeAPeakFilter, VorlithAudioProcessor::typeNHighPeakFilter,
                VorlithAudioProcessor::typeNLowPeakFilter
            };

            auto processor = makeProcessor (false, 48000.0, 512);
            ASSERT_NE (processor, nullptr);
            const auto input = filterInput();
            int rowIndex = 0;

            for (const auto& row : rows)
            {
                // rowIndex % 3 picks the filter and rowIndex % 2 the channel: row 0 is
                // typeAPeakFilter on channel 0, row 1 typeNHighPeakFilter on channel 1, row 2
                // typeNLowPeakFilter on channel 0, row 3 typeAPeakFilter on channel 1. After the
                // increment, the failure message prints rowIndex - 1.
                const auto filter = filters[rowIndex % 3];
                const auto channel = rowIndex++ % 2;
                // Each row starts from reset processor state and a fresh reference Biquad, so a
                // mismatch belongs to that row alone.
                processor->resetDspState();
                // Designs at the row's own rate, whatever rate the processor was made with.
                processor->computePeakingCoefficients (filter, channel, row.rate, row.frequency, row.gainDb, row.bandwidth);

                reference::Biquad model;
                model.design (row.rate, row.frequency, row.gainDb, row.bandwidth);

                for (std::size_t i = 0; i < input.size(); ++i)
                {
                    const auto actual = processor->processBiquad (filter, channel, input[i]);
                    const auto expected = model.process (input[i]);
                    // ASSERT stops at the first differing sample, so the message names where the
                    // row first departs from the reference.
                    ASSERT_EQ (bitsOf (actual), bitsOf (expected))
                        << "row " << rowIndex - 1 << " (" << row.rate << " Hz, " << row.frequency << " Hz, " << row.gainDb
                        << " dB, bandwidth " << row.bandwidth << "), sample " << i << ": processor " << describe (actual)
                        << ", reference " << describe (expected);
                }
            }
        }

        // Levels from silence through the knee to far above it and back, with bad values and steady
        // stretches near the threshold.
        std::vector<double> compressorInput (int channel)
        {
            std::vector<double> x;

            for (int i = 0; i < 3000; ++i)
            {
                // The level rises linearly in dB from -60 at i = 0 to +40 at i = 1500, then falls
                // back; for example i = 750 gives -10 dB, an amplitude of about 0.316.
                const auto levelDb = -60.0 + 100.0 * (i < 1500 ? i : 3000 - i) / 1500.0;
                // The channel number shifts the sine's phase, so the two inputs of a pair differ.
                x.push_back (std::pow (10.0, levelDb / 20.0) * std::sin (0.05 * i + channel));
            }

            for (int i = 0; i < 600; ++i)
                x.push_back ((i / 150) % 2 == 0 ? 0.97 * (channel == 0 ? 1.0 : -1.0) : 0.0);

            // Ends with NaN, infinity, 1e-40, negative zero, ±1e6 and an ordinary 0.5.
            for (const auto v : { nan, inf, 1.0e-40, -0.0, 1.0e6, -1.0e6, 0.5 })
                x.push_back (v);

            return x;
        }

        struct CompressorRow
        {
            const char* name;
            double sampleRate;
            reference::CompressorSettings first, second; // the two instances, called in turn
            bool mono;
        };

        TEST (GoldenComponents, CompressorsWithAnySettingsMatchTheReference)
        {
            const auto typeA = reference::typeACompressorSettings();
            const auto typeN = reference::typeNCompressorSettings();
            // Rows cover the fixed settings in stereo and mono, custom settings at other rates,
            // one set of settings shared by both instances, and a NaN sample rate.
            const CompressorRow rows[] = {
                { "FixedSettingsStereo", 48000.0, typeA, typeN, false },
                { "FixedSettingsMono", 44100.0, typeA, typeN, true },
                { "UpwardRatio", 48000.0, { 1.0, 1.0, -20.0, 0.5, 1.0, 3.0, 6.0 }, typeN, false },
                { "HardKneeUnityRatio", 96000.0, { 1.0, 1.0, 0.0, 1.0, 2.0, 2.0, 0.0 }, { 2.0, 0.5, -3.0, 2.0, 1.0, 1.0, 0.0 }, false },
                { "SlowAndSteep", 22050.0, { 2.0, 0.7, -30.0, 8.0, 10.0, 100.0, 20.0 }, { 1.0, 1.0, -10.0, 4.0, 10.0, 50.0, 10.0 }, true },
                { "SameTimesBothInstances", 48000.0, typeN, typeN, false },
                { "UnknownRate", std::numeric_limits<double>::quiet_NaN(), typeA, typeN, false },
            };

            for (const auto& row : rows)
            {
                // The processor is always made at 48000 Hz; each row's rate reaches the compressor
                // through every call instead.
                auto processor = makeProcessor (row.mono, 48000.0, 512);
                ASSERT_NE (processor, nullptr);
                processor->resetDspState();

                // One coefficient cache serves both reference compressors for the whole row.
                reference::TimeCoefficientCache cache;
                reference::Compressor modelFirst, modelSecond;
                const auto inputA = compressorInput (0);
                const auto inputB = compressorInput (1);

                for (std::size_t i = 0; i < inputA.size(); ++i)
                {
                    struct Call
                    {
                        VorlithAudioProcessor::CompressorInstance instance;
                        reference::Compressor& model;
                        const reference::CompressorSettings& settings;
                    };

                    // For each sample, the typeA instance and then the typeN instance take the
                    // same input pair, once on the processor and once on the matching model.
                    for (const auto& call : { Call { VorlithAudioProcessor::typeACompressor, modelFirst, row.first },
                                              Call { VorlithAudioProcessor::typeNCompressor, modelSecond, row.second } })
                    {
                        const auto& s = call.settings;
                        // Both sides start from -7, so an output that one side writes and the
                        // other leaves alone shows up as a difference.
                        double actualA = -7.0, actualB = -7.0, expectedA = -7.0, expectedB = -7.0;
                        processor->processCompressor (call.instance, inputA[i], inputB[i], &actualA, &actualB, row.sampleRate,
                                                      s.inputGain, s.outputGain, s.thresholdDb, s.ratio, s.attackMs,
                                                      s.releaseMs, s.kneeDb, row.mono);
                        // The reference gets negative infinity as an extra argument that the
                        // processor's call does not take.
                        call.model.process (cache, inputA[i], inputB[i], expectedA, expectedB, row.sampleRate, s,
                                            -std::numeric_limits<double>::infinity(), row.mono);

                        ASSERT_EQ (bitsOf (actualA), bitsOf (expectedA))
                            << row.name << ", instance " << call.instance << ", sample " << i << ": processor "
                            << describe (actualA) << ", reference " << describe (expectedA);
                        // The second output is checked as well, so a mono row must match on both
                        // channels.
                        ASSERT_EQ (bitsOf (actualB), bitsOf (expectedB))
                            << row.name << ", instance " << call.instance << ", second output, sample " << i
                            << ": processor " << describe (actualB) << ", reference " << describe (expectedB);
                    }
                }
            }
        }

        TEST (GoldenComponents, WidthStageMatchesTheReference)
        {
            struct Row
            {
                double left, right, midGain, sideGain;
            };
            // Rows cover unity gains, side removed, a mid gain slightly above 1, extreme
            // magnitudes, NaN in a sample or in the mid gain, infinities, signed zeros and a
            // negative mid gain.
            const Row rows[] = {
                { 0.3, -0.7, 1.0, 1.0 },
                { 0.3, -0.7, 2.0, 0.0 },
                { 0.3, -0.7, 1.0000001, 0.5 },
                { 1.0e-300, 1.0e300, 0.4, 1.6 },
                { nan, 1.0, nan, 1.0 },
                { 0.25, 0.5, nan, 1.0 },
                { inf, -inf, 0.5, 0.5 },
                { -0.0, 0.0, 0.7, 0.2 },
                { -0.0, -0.0, 1.0, 1.0 },
                { 0.1, 0.2, -1.0, 3.0 },
                { 0.123456789, -0.987654321, 0.246, 1.754 },
            };

            auto processor = makeProcessor (false, 48000.0, 512);
            ASSERT_NE (processor, nullptr);

            for (const auto& row : rows)
            {
                double actualLeft = 0, actualRight = 0, expectedLeft = 0, expectedRight = 0;
                // The processor writes through pointers and the reference through references; both
                // get the same four inputs.
                processor->applyMidSideWidth (row.left, row.right, &actualLeft, &actualRight, row.midGain, row.sideGain);
                reference::ReferenceSignalPath::midSideWidth (row.left, row.right, expectedLeft, expectedRight, row.midGain, row.sideGain);
                // EXPECT rather than ASSERT lets every row be checked even after one fails.
                EXPECT_EQ (bitsOf (actualLeft), bitsOf (expectedLeft)) << row.left << ", " << row.right << ", " << row.midGain << ", " << row.sideGain;
                EXPECT_EQ (bitsOf (actualRight), bitsOf (expectedRight)) << row.left << ", " << row.right << ", " << row.midGain << ", " << row.sideGain;
            }
        }
    }
} // namespace vorlith::golden
