// Outputs worked out by hand from the processing rules, without the reference model.

#include "golden/GoldenHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorlith::golden
{
    namespace
    {
        // Quiet NaN and infinity, used as bad input samples that the cleaning stage must replace
        // with +0.
        constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
        constexpr auto inf = std::numeric_limits<double>::infinity();

        // Ordinary samples (within a few octaves of each other, so the width stage adds and subtracts
        // them exactly) with bad ones in between; each bad one must come out as +0.
        const std::vector<double> leftInput { 0.1, nan, -0.3, 1.0e-40, 0.7, 100000.0, -1.0e39, 0.123456789012, -0.0, 0.25 };
        // Right-channel counterparts: infinity, -inf, a subnormal double (1.0e-310) and -100000.5,
        // whose magnitude is past the limit, sit beside ordinary values. Index i pairs with
        // leftInput[i] in every test below.
        const std::vector<double> rightInput { 0.2, 0.6, inf, -0.45, 1.0e-310, 0.33, -100000.5, -0.987654321, 0.5, -inf };

        // Expected value of a cleaned sample, computed independently of the processor. The double
        // is rounded to float, and only a normal float with magnitude below 100000 survives,
        // widened back to double. Zero, -0.0, subnormals, NaN, infinities and float overflow all
        // become +0.0. For example, 1.0e-40 narrows to a float subnormal and -1.0e39 overflows to
        // -inf, so both give 0.0, while 0.1 gives 0.10000000149011612.
        double narrowedOrZero (double x)
        {
            const auto f = static_cast<float> (x);
            // The limit is tested after narrowing, so a double just under 100000 that rounds up to
            // 100000.0f is rejected (see InputThatRoundsToTheLimitIsSilenced).
            return (std::isnormal (f) && std::fabs (f) < 100000.0f) ? static_cast<double> (f) : 0.0;
        }

        // What run hands back: the processed samples of each channel and the width fader's value
        // after the block.
        struct Result
        {
            std::vector<double> left, right;
            double side; // the width the processor's fader holds
        };

        // Builds a fresh processor, applies the settings, pushes the samples through one
        // processBlock call and copies them out. The block length is left.size(). In mono only
        // channel 0 exists and `right` is never read, so callers may pass an empty vector. Each
        // call starts from a new processor, so no state carries between runs.
        Result run (const Settings& settings, std::vector<double> left, std::vector<double> right,
                    bool mono = false, double sampleRate = 48000.0)
        {
            auto processor = makeProcessor (mono, sampleRate, 512);
            applyTo (*processor, settings);

            juce::AudioBuffer<double> buffer (mono ? 1 : 2, static_cast<int> (left.size()));

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                buffer.setSample (0, i, left[static_cast<std::size_t> (i)]);

                if (! mono)
                    buffer.setSample (1, i, right[static_cast<std::size_t> (i)]);
            }

            juce::MidiBuffer midi;
            // One call processes the whole block in place; the MIDI buffer stays empty.
            processor->processBlock (buffer, midi);

            Result result;
            // Read after processing, so the mono test can compare it with the requested width and
            // use it as the exact multiplier.
            result.side = static_cast<double> (processor->sideParam->get());

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                result.left.push_back (buffer.getSample (0, i));

                if (! mono)
                    result.right.push_back (buffer.getSample (1, i));
            }

            return result;
        }

        // With default settings the path must reduce to cleaning alone. Comparing bit patterns
        // rather than values means the -0.0 at left index 8 fails unless it comes out as +0.0, and
        // a NaN output cannot slip through.
        TEST (HandDerived, DefaultPathPassesTheNarrowedInputAndSilencesBadSamples)
        {
            const auto out = run ({}, leftInput, rightInput);

            for (std::size_t i = 0; i < leftInput.size(); ++i)
            {
                EXPECT_EQ (bitsOf (out.left[i]), bitsOf (narrowedOrZero (leftInput[i]))) << "sample " << i;
                EXPECT_EQ (bitsOf (out.right[i]), bitsOf (narrowedOrZero (rightInput[i]))) << "sample " << i;
            }
        }

        TEST (HandDerived, OutputFaderEndsScaleByMinusAndPlusSixDecibels)
        {
            struct Row
            {
                float output;
                double gain;
            };

            // At output 0 and 1 the fader must multiply by 10^(-6/20) ≈ 0.501187 and 10^(6/20) ≈
            // 1.995262. The expected value is the cleaned sample times that gain in double, so the
            // match must be bit-identical. A bad sample stays +0 because 0 * gain is +0.
            for (const auto row : { Row { 0.0f, 0.5011872288195681 }, Row { 1.0f, 1.995262334108695 } })
            {
                Settings settings;
                settings.output = row.output;
                const auto out = run (settings, leftInput, rightInput);

                for (std::size_t i = 0; i < leftInput.size(); ++i)
                {
                    EXPECT_EQ (bitsOf (out.left[i]), bitsOf (narrowedOrZero (leftInput[i]) * row.gain)) << "sample " << i;
                    EXPECT_EQ (bitsOf (out.right[i]), bitsOf (narrowedOrZero (rightInput[i]) * row.gain)) << "sample " << i;
                }
            }
        }

        // Width 0 must give the mid (l + r) / 2 on both outputs, and width 1 the difference on
        // each, with opposite signs. For index 0, l = 0.1f and r = 0.2f: the narrow run gives
        // about 0.15 on both sides, and the wide run about -0.1 on the left and +0.1 on the right.
        TEST (HandDerived, WidthEndsGiveTheMonoSumAndTheDifference)
        {
            Settings narrow, wide;
            narrow.side = 0.0f;
            wide.side = 1.0f;
            const auto sum = run (narrow, leftInput, rightInput);
            const auto difference = run (wide, leftInput, rightInput);

            for (std::size_t i = 0; i < leftInput.size(); ++i)
            {
                const auto l = narrowedOrZero (leftInput[i]);
                const auto r = narrowedOrZero (rightInput[i]);
                EXPECT_EQ (sum.left[i], (l + r) / 2) << "sample " << i;
                EXPECT_EQ (sum.right[i], (l + r) / 2) << "sample " << i;
                EXPECT_EQ (difference.left[i], l - r) << "sample " << i;
                EXPECT_EQ (difference.right[i], r - l) << "sample " << i;
            }
        }

        // Setting both solo switches at once routes the cleaned right input to the left output and
        // the cleaned left input to the right.
        TEST (HandDerived, BothSolosSwapTheChannels)
        {
            Settings settings;
            settings.soloL = settings.soloR = true;
            const auto out = run (settings, leftInput, rightInput);

            for (std::size_t i = 0; i < leftInput.size(); ++i)
            {
                EXPECT_EQ (out.left[i], narrowedOrZero (rightInput[i])) << "sample " << i;
                EXPECT_EQ (out.right[i], narrowedOrZero (leftInput[i])) << "sample " << i;
            }
        }

        // On a single-channel bus with invertL set, the output must equal (x + x) * w for every
        // width tried, where w is the fader value the processor reports. For example, at side 0.5
        // a cleaned 0.25 must give 0.25.
        TEST (HandDerived, MonoBusWithInvertLeftGivesTwiceTheWidthTimesTheInput)
        {
            Settings settings;
            settings.invertL = true;

            for (const auto side : { 0.3f, 0.5f, 0.8f, 1.0f })
            {
                settings.side = side;
                // mono is true, so the empty right vector is never read.
                const auto out = run (settings, leftInput, {}, true);
                const auto w = out.side;
                // EXPECT_FLOAT_EQ tolerates a few units in the last place, so this only confirms
                // the fader took the requested width. The exact multiplier below is w, not side.
                EXPECT_FLOAT_EQ (static_cast<float> (w), side);

                for (std::size_t i = 0; i < leftInput.size(); ++i)
                {
                    const auto x = narrowedOrZero (leftInput[i]);
                    EXPECT_EQ (out.left[i], (x + x) * w) << "side " << side << ", sample " << i;
                }
            }
        }

        // Two silent samples go through these settings. The first output must equal the float
        // 1e-20 times the input gain 10^(0.3/20) ≈ 1.035142, computed in double and compared bit
        // for bit.
        TEST (HandDerived, FirstSilentTypeAOutputCarriesTheFilterOffset)
        {
            // The filter's 1e-20 (single precision) passes a compressor at unity gain after its
            // +0.3 dB input gain.
            const auto out = run (Settings { true, false, true, false }, { 0.0, 0.0 }, { 0.0, 0.0 });

            EXPECT_EQ (bitsOf (out.left[0]), bitsOf (9.999999682655225e-21 * 1.0351421671758307));
            EXPECT_EQ (bitsOf (out.right[0]), bitsOf (9.999999682655225e-21 * 1.0351421671758307));
        }

        // With these settings every input bit must come back unchanged. That includes a subnormal,
        // -0.0, a huge value, a NaN with payload bits, -inf and a value below float range, all of
        // which cleaning would otherwise zero.
        TEST (HandDerived, EnableOffLeavesEveryBitOfTheBlockUntouched)
        {
            std::vector<double> left { 1.0e-310, -0.0, 5.0e300 };
            // The NaN is built from raw bits. Because NaN never compares equal, only the bitsOf
            // comparison below can show it came through intact.
            auto payloadNaN = nan;
            std::uint64_t bits = 0x7ff80000deadbeefull;
            std::memcpy (&payloadNaN, &bits, sizeof bits);
            left.push_back (payloadNaN);
            const std::vector<double> right { -inf, 0.3, 123456.0, 1.0e-45 };

            const auto out = run (Settings { false, false, true, true, true, false, true, false, 0.0f, 1.0f },
                                  left, right);

            for (std::size_t i = 0; i < left.size(); ++i)
            {
                EXPECT_EQ (bitsOf (out.left[i]), bitsOf (left[i])) << "sample " << i;
                EXPECT_EQ (bitsOf (out.right[i]), bitsOf (right[i])) << "sample " << i;
            }
        }

        // A processor run through three stretches of the same signal, the middle one under `middle`,
        // and one that skips the middle stretch, must end with identical third stretches whenever the
        // middle settings leave the Type A state alone.
        void expectTypeAStateFrozenBy (const Settings& middle, int middleLength)
        {
            // Both processors start from these settings and process identical copies of the first
            // 300 samples.
            const Settings typeA { true, false, true, false };
            auto frozen = makeProcessor (false, 48000.0, 512);
            auto uninterrupted = makeProcessor (false, 48000.0, 512);
            juce::MidiBuffer midi;

            // Returns samples offset to offset + length - 1 of a fixed pair of sines. The same
            // offset always yields the same samples, so both processors can be fed identical
            // stretches. The left amplitude of 1.2 exceeds full scale.
            const auto block = [] (int offset, int length) {
                juce::AudioBuffer<double> buffer (2, length);

                for (int i = 0; i < length; ++i)
                {
                    buffer.setSample (0, i, 1.2 * std::sin (0.07 * (offset + i)));
                    buffer.setSample (1, i, 0.9 * std::sin (0.05 * (offset + i)));
                }

                return buffer;
            };

            applyTo (*frozen, typeA);
            applyTo (*uninterrupted, typeA);
            auto first = block (0, 300);
            // processBlock works in place, so each processor needs its own copy of the input.
            auto firstCopy = first;
            frozen->processBlock (first, midi);
            uninterrupted->processBlock (firstCopy, midi);

            // Only the frozen processor sees the middle stretch. A middleLength of 0 makes it an
            // empty block.
            applyTo (*frozen, middle);
            auto middleBlock = block (300, middleLength);
            frozen->processBlock (middleBlock, midi);

            applyTo (*frozen, typeA);
            // The last stretch starts at 300 again, not after the middle one. Both processors
            // therefore receive samples 300 to 699, and for the uninterrupted one they directly
            // follow its first block. Any change the middle stretch made to the Type A state shows
            // up as a difference here.
            auto last = block (300, 400);
            auto lastCopy = last;
            frozen->processBlock (last, midi);
            uninterrupted->processBlock (lastCopy, midi);

            // ASSERT_EQ returns from this helper at the first mismatch, but the calling test still
            // makes its remaining calls.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 400; ++i)
                    ASSERT_EQ (bitsOf (last.getSample (c, i)), bitsOf (lastCopy.getSample (c, i))) << "channel " << c << ", sample " << i;
        }

        TEST (HandDerived, NormalWinsOverTheCharactersAndFreezesTheirState)
        {
            // Here the middle settings have all four leading switches on, across 500 samples.
            expectTypeAStateFrozenBy (Settings { true, true, true, true }, 500);
        }

        TEST (HandDerived, SwitchingTypeAOffAndOnContinuesFromItsFrozenState)
        {
            // Each middle setting turns off a switch that typeA has on: the third switch in the
            // first two calls, the first switch in the last.
            expectTypeAStateFrozenBy (Settings { true, false, false, true }, 500);
            expectTypeAStateFrozenBy (Settings { true, false, false, false }, 500);
            expectTypeAStateFrozenBy (Settings { false, false, true, false }, 500);
        }

        TEST (HandDerived, AnEmptyBlockAdvancesNothing)
        {
            // A zero-length block between the two runs must change nothing, even though its
            // settings differ from typeA.
            expectTypeAStateFrozenBy (Settings { true, false, true, true }, 0);
        }

        // The Type A compressor alone, fed a steady level (after its input gain) on both paths; returns
        // the gain reduction in dB of each call.
        std::vector<double> typeAReductions (const std::vector<double>& levelsDb)
        {
            // One processor is reused for every level after a single reset, so each call continues
            // from the envelope the previous call left. Each entry of levelsDb is one sample.
            auto processor = makeProcessor (false, 48000.0, 512);
            processor->resetDspState();
            // This is 10^(0.3/20), the Type A input gain. Dividing by it makes the level after the
            // gain exactly levelDb.
            const auto inputGain = 1.0351421671758307;
            std::vector<double> reductions;

            for (const auto levelDb : levelsDb)
            {
                // For example, 0 dB gives an input of about 0.966, which the input gain brings
                // back to 1.0.
                const auto input = std::pow (10.0, levelDb / 20.0) / inputGain;
                double a = 0, b = 0;
                processor->processCompressor (VorlithAudioProcessor::typeACompressor, input, input, &a, &b, 48000.0,
                                              inputGain, 1.0, -0.1, 1.5, 1.0, 3.0, 40.0, false);
                // The reduction is the output's shortfall against the gained input, in dB, and is
                // positive while the compressor pulls the level down. Both paths get the same
                // input, so only the first output is measured.
                reductions.push_back (-20.0 * std::log10 (a / (input * inputGain)));
            }

            return reductions;
        }

        TEST (HandDerived, CompressorSettlesAtThePublishedGainReductions)
        {
            struct Row
            {
                double levelDb, reductionDb;
            };

            for (const auto row : { Row { 0.0, 1.68379 }, Row { -10.0, 0.425356 }, Row { -20.2, 0.0 } })
            {
                // Each level runs for 0.1 s (4800 samples at 48 kHz), and only the last reduction
                // is checked. At -20.2 dB the expected reduction is 0.
                const auto reductions = typeAReductions (std::vector<double> (4800, row.levelDb));
                // The single-precision envelope stalls a few millionths of a decibel short.
                EXPECT_NEAR (reductions.back(), row.reductionDb, 1.0e-5) << row.levelDb << " dB";
            }
        }

        TEST (HandDerived, CompressorTimeCoefficientsAt48k)
        {
            // At 0 dB the gain computer gives -(20.105^2) / (3 * 80.02) dB. The first sample lies below
            // the previous output (0 after the reset) and is smoothed with the 1 ms attack; the second,
            // equal to the first and within 0.9 dB of the threshold, with twice that time.
            const auto reduction = (20.105 * 20.105) / (3.0 * 80.02);
            // 4800 samples at 0 dB settle the envelope, then two at -60 dB probe the release. The
            // reduction above evaluates to 404.211025 / 240.06 ≈ 1.68379 dB, the settled figure at
            // 0 dB.
            std::vector<double> levels (4800, 0.0);
            levels.insert (levels.end(), 2, -60.0);
            const auto r = typeAReductions (levels);

            // After one step from 0, the reduction has covered (1 - 0.979382) of its target. So 1
            // - r[0] / reduction recovers the attack coefficient, exp(-1000 / 48000).
            EXPECT_NEAR (1.0 - r[0] / reduction, 0.979382, 1.0e-6);
            // On the second sample the remaining gap shrinks by exp(-1000 / 96000) ≈ 0.989637, the
            // coefficient for twice the attack time.
            EXPECT_NEAR ((reduction - r[1]) / (reduction - r[0]), 0.989637, 1.0e-6);

            // Falling far below the knee, the peak stage decays with the 3 ms release and the smoothed stage
            // follows it with the attack coefficient.
            const auto attack = std::exp (-1000.0 / 48000.0);
            const auto settled = r[4799];
            // Inverts one smoothing step, r[4800] = attack * settled + (1 - attack) * peak, to
            // recover the peak stage's value after one sample. Its ratio to the settled value is
            // the release coefficient exp(-1000 / 144000) ≈ 0.993080. Dividing by 1 - attack ≈
            // 0.0206 magnifies float rounding, hence the looser 2e-5 tolerance.
            const auto peakAfterOneSample = (r[4800] - attack * settled) / (1.0 - attack);
            EXPECT_NEAR (peakAfterOneSample / settled, 0.993080, 2.0e-5);
        }

        TEST (HandDerived, CharactersStayBoundedAtRatesBelowTheirCentres)
        {
            // At these rates a centre frequency lies above half the rate; a loud sine must still
            // come out at about its own level, not run away.
            for (const auto rate : { 8000.0, 11025.0 })
            {
                // Three switch combinations, each tried at both rates on a fresh processor.
                for (const auto switches : { Settings { true, false, true, false }, Settings { true, false, false, true },
                                             Settings { true, false, true, true } })
                {
                    auto processor = makeProcessor (false, rate, 512);
                    applyTo (*processor, switches);
                    juce::MidiBuffer midi;
                    double peak = 0;

                    for (int block = 0; block < 40; ++block)
                    {
                        juce::AudioBuffer<double> buffer (2, 512);

                        for (int i = 0; i < 512; ++i)
                            for (int c = 0; c < 2; ++c)
                                buffer.setSample (c, i, 0.9 * std::sin (0.4 * (block * 512 + i) + c));

                        processor->processBlock (buffer, midi);

                        for (int c = 0; c < 2; ++c)
                            for (int i = 0; i < 512; ++i)
                                peak = std::max (peak, std::fabs (buffer.getSample (c, i)));
                    }

                    // The peak is taken over 40 blocks of 512 samples. Below 1.5 rules out a
                    // runaway filter, and above 0.5 rules out the signal being silenced.
                    EXPECT_LT (peak, 1.5) << rate << " Hz, Type A " << switches.typeA << ", Type N " << switches.typeN;
                    EXPECT_GT (peak, 0.5) << rate << " Hz, Type A " << switches.typeA << ", Type N " << switches.typeN;
                }
            }
        }

        // Float spacing near 100000 is 2^-7 = 0.0078125. So 99999.999 rounds up to exactly
        // 100000.0f and fails the below-limit test, while 99999.99 rounds to 99999.9921875 and
        // passes.
        TEST (HandDerived, InputThatRoundsToTheLimitIsSilenced)
        {
            // 99999.999 narrows to 100000, which is at the limit; 99999.99 narrows below it.
            const auto out = run ({}, { 99999.999, 99999.99 }, { -99999.999, -99999.99 });

            EXPECT_EQ (bitsOf (out.left[0]), bitsOf (0.0));
            EXPECT_EQ (out.left[1], 99999.9921875);
            EXPECT_EQ (bitsOf (out.right[0]), bitsOf (0.0));
            EXPECT_EQ (out.right[1], -99999.9921875);
        }
    }
} // namespace vorlith::golden
