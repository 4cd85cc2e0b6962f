/*
 * Bit-for-bit tests of the whole signal path against the reference model. The parameterised test
 * takes a GoldenCase, a rate, bus, precision and list of Steps, builds the processor and the
 * model, and for each step re-prepares both when asked, applies the step's Settings and runs one
 * block through processAndCompare; state carries across steps, so the transitions between settings
 * are compared too. Cases come from three generators: the modes on both buses and precisions over
 * a fixed table of blocks, hand-written switching sequences, and seeded random ones. Plain tests
 * cover common sample rates, a block marked clear and a mono bus turned stereo without preparing.
 */
#include "golden/GoldenHarness.h"
#include "golden/TestSignals.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vorlith::golden
{
    namespace
    {
        enum class Precision
        {
            singlePrecision,
            doublePrecision
        };

        // One block of a case: the settings applied before it, and the kind and length of the
        // signal fed through it.
        struct Step
        {
            Settings settings;
            Signal signal;
            int numSamples;
            double prepareAt = 0; // when non-zero, prepareToPlay again at this rate before the block
        };

        struct GoldenCase
        {
            // Also the gtest name, so each must be unique and use only letters, digits and
            // underscores.
            std::string name;
            double sampleRate;
            bool mono;
            Precision precision;
            std::vector<Step> steps;
        };

        void PrintTo (const GoldenCase& c, std::ostream* os) { *os << c.name; }

        // The characters, as the editor's switches leave them.
        struct Mode
        {
            const char* name;
            Settings settings;
        };

        // Starts from default Settings and sets only the three character switches; every other
        // field keeps its default.
        Settings character (bool normal, bool typeA, bool typeN)
        {
            Settings s;
            s.normal = normal;
            s.typeA = typeA;
            s.typeN = typeN;
            return s;
        }

        // Works on a copy, so the Settings passed in keep their enable value.
        Settings disabled (Settings s)
        {
            s.enable = false;
            return s;
        }

        // EnableOff pairs enable off with typeA and typeN on.
        const Mode modes[] = {
            { "Normal", character (true, false, false) },
            { "TypeA", character (false, true, false) },
            { "TypeN", character (false, false, true) },
            { "TypeAAndTypeN", character (false, true, true) },
            { "Neither", character (false, false, false) },
            { "NormalWithTypeA", character (true, true, false) },
            { "EnableOff", disabled (character (false, true, true)) },
        };

        // Solo, polarity, width and output settings that each block of a case takes in turn.
        struct Variant
        {
            bool soloL, soloR, invertL, invertR;
            float side, output;
        };

        // Eight entries against ten blocks: block b takes variants[b % 8], so blocks 8 and 9 reuse
        // the first two. The faders reach both ends, 0 and 1, as well as values such as 0.12345
        // and 0.6789.
        const Variant variants[] = {
            { false, false, false, false, 0.5f, 0.5f },
            { true, false, false, false, 0.5f, 0.75f },
            { false, true, false, true, 0.25f, 0.2f },
            { true, true, false, false, 0.0f, 1.0f },
            { false, false, true, false, 1.0f, 0.0f },
            { false, false, true, true, 0.12345f, 0.6789f },
            { false, true, true, false, 0.75f, 0.5f },
            { false, false, false, false, 0.999f, 0.001f },
        };

        struct Block
        {
            Signal signal;
            int numSamples;
        };

        // Long enough for the detectors to settle, varied block sizes, an empty block and a single sample.
        const Block blocks[] = {
            { Signal::loudSine, 512 },
            { Signal::burst, 4000 },
            { Signal::ramp, 3000 },
            { Signal::silence, 300 },
            { Signal::badSamples, 93 },
            { Signal::noise, 777 },
            { Signal::loudSine, 0 },
            { Signal::ramp, 1 },
            { Signal::badSamples, 1500 },
            { Signal::burst, 2500 },
        };

        // Keeps the mode's character switches and enable and takes solo, polarity and faders from
        // the variant; blockIndex 9 gives variants[1] with a 2500-sample burst. prepareAt stays 0,
        // so these cases never prepare again.
        Step stepFor (const Settings& mode, std::size_t blockIndex)
        {
            const auto& v = variants[blockIndex % std::size (variants)];
            auto s = mode;
            s.soloL = v.soloL;
            s.soloR = v.soloR;
            s.invertL = v.invertL;
            s.invertR = v.invertR;
            s.side = v.side;
            s.output = v.output;
            return { s, blocks[blockIndex].signal, blocks[blockIndex].numSamples };
        }

        // Seven modes × 2 buses × 2 precisions gives 28 cases of ten steps each.
        std::vector<GoldenCase> everyModeOnEveryBus()
        {
            std::vector<GoldenCase> cases;
            int index = 0;

            for (const auto& mode : modes)
            {
                for (const bool mono : { false, true })
                {
                    for (const auto precision : { Precision::doublePrecision, Precision::singlePrecision })
                    {
                        GoldenCase c;
                        // index counts every case, four per mode in the order stereo double,
                        // stereo float, mono double, mono float, so each double case runs at 48
                        // kHz and each float case at 44.1 kHz.
                        c.sampleRate = (index++ % 2 == 0) ? 48000.0 : 44100.0;
                        c.mono = mono;
                        c.precision = precision;
                        c.name = std::string (mode.name) + (mono ? "_Mono" : "_Stereo")
                                 + (precision == Precision::doublePrecision ? "_Double" : "_Float")
                                 + (c.sampleRate == 48000.0 ? "_48k" : "_44k1");

                        for (std::size_t b = 0; b < std::size (blocks); ++b)
                            c.steps.push_back (stepFor (mode.settings, b));

                        cases.push_back (std::move (c));
                    }
                }
            }

            return cases;
        }

        // Characters switched off and on again: each one's filters and compressor must continue from
        // where they stopped.
        std::vector<GoldenCase> switchingSequences()
        {
            // Two buses × two rates, each with the two sequences below: eight cases.
            const auto typeA = character (false, true, false);
            const auto typeN = character (false, false, true);
            const auto both = character (false, true, true);
            const auto normal = character (true, false, false);
            const auto neither = character (false, false, false);
            // Overrides only width and output on the character it is given.
            const auto wideAndQuiet = [] (Settings s) {
                s.side = 0.8f;
                s.output = 0.3f;
                return s;
            };

            std::vector<GoldenCase> cases;

            for (const bool mono : { false, true })
            {
                for (const auto rate : { 48000.0, 44100.0 })
                {
                    const std::string suffix = std::string (mono ? "_Mono" : "_Stereo") + (rate == 48000.0 ? "_48k" : "_44k1");

                    // Type A comes back three times, with other characters, an all-off one and a
                    // disabled one in between, while the signal changes from block to block.
                    cases.push_back ({ "OffAndOnAgain" + suffix, rate, mono, Precision::doublePrecision, {
                                                                                                             { typeA, Signal::burst, 1500 },
                                                                                                             { normal, Signal::loudSine, 700 },
                                                                                                             { typeA, Signal::burst, 1500 },
                                                                                                             { wideAndQuiet (neither), Signal::ramp, 500 },
                                                                                                             { typeN, Signal::loudSine, 1200 },
                                                                                                             { disabled (typeA), Signal::burst, 800 },
                                                                                                             { wideAndQuiet (both), Signal::ramp, 2000 },
                                                                                                             { typeA, Signal::noise, 900 },
                                                                                                             { typeN, Signal::burst, 1800 },
                                                                                                             { both, Signal::badSamples, 400 },
                                                                                                             { typeA, Signal::silence, 50 },
                                                                                                         } });

                    // The second step prepares both again at the other of the two rates and the
                    // fourth returns to the case's own rate, with characters active before and
                    // after each change.
                    cases.push_back ({ "PreparedAgain" + suffix, rate, mono, Precision::singlePrecision, {
                                                                                                             { both, Signal::loudSine, 1000 },
                                                                                                             { both, Signal::burst, 2000, rate == 48000.0 ? 44100.0 : 48000.0 },
                                                                                                             { wideAndQuiet (typeA), Signal::ramp, 1000 },
                                                                                                             { typeN, Signal::noise, 1000, rate },
                                                                                                             { both, Signal::burst, 3000 },
                                                                                                         } });
                }
            }

            return cases;
        }

        // Every switch and fader drawn afresh for each of many short blocks: combinations and
        // transitions that no hand-made table lists.
        std::vector<GoldenCase> shuffledSequences()
        {
            std::vector<GoldenCase> cases;
            // A fixed seed, so the 480 drawn blocks are the same on every run.
            std::uint32_t seed = 20261214u;
            const auto next = [&seed] (std::uint32_t range) { seed = seed * 1664525u + 1013904223u; return (seed >> 8) % range; };
            const Signal signals[] = { Signal::loudSine, Signal::burst, Signal::ramp, Signal::silence, Signal::badSamples, Signal::noise };

            // Bit 0 of variant picks mono and bit 1 single precision; variants 0 and 1 run at 44.1
            // kHz, 2 and 3 at 48 kHz, so variant 3 is mono, float, 48 kHz.
            for (int variant = 0; variant < 4; ++variant)
            {
                GoldenCase c;
                c.mono = (variant & 1) != 0;
                c.precision = (variant & 2) != 0 ? Precision::singlePrecision : Precision::doublePrecision;
                c.sampleRate = variant < 2 ? 44100.0 : 48000.0;
                c.name = "Shuffled" + std::to_string (variant);

                for (int b = 0; b < 120; ++b)
                {
                    Settings sw;
                    // Enable is off in about one block of eight, normal on in about one of three,
                    // each solo on in one of four and each polarity in one of three; side and
                    // output take one of 1001 values from 0 to 1 in steps of 0.001.
                    sw.enable = next (8) != 0;
                    sw.normal = next (3) == 0;
                    sw.typeA = next (2) != 0;
                    sw.typeN = next (2) != 0;
                    sw.soloL = next (4) == 0;
                    sw.soloR = next (4) == 0;
                    sw.invertL = next (3) == 0;
                    sw.invertR = next (3) == 0;
                    sw.side = static_cast<float> (next (1001)) / 1000.0f;
                    sw.output = static_cast<float> (next (1001)) / 1000.0f;
                    // Blocks are 0 to 299 samples long, so empty blocks occur. A braced list is
                    // evaluated left to right, so the signal is always drawn before the length and
                    // the sequence stays fixed.
                    c.steps.push_back ({ sw, signals[next (6)], static_cast<int> (next (300)) });
                }

                cases.push_back (std::move (c));
            }

            return cases;
        }

        // 28 + 8 + 4 = 40 cases, in that order.
        std::vector<GoldenCase> allCases()
        {
            auto cases = everyModeOnEveryBus();

            for (auto more : { switchingSequences(), shuffledSequences() })
                cases.insert (cases.end(), more.begin(), more.end());

            return cases;
        }

        template <typename Sample>
        std::vector<std::vector<Sample>> makeBlock (const Step& step, bool mono, int offset, double sampleRate)
        {
            std::vector<std::vector<Sample>> channels;

            for (int c = 0; c < (mono ? 1 : 2); ++c)
            {
                // The signal is generated in double and converted by the range constructor, so
                // float cases get it rounded to float.
                const auto signal = makeSignal (step.signal, c, offset, step.numSamples, sampleRate);
                channels.emplace_back (signal.begin(), signal.end());
            }

            return channels;
        }

        class GoldenSignalPath : public ::testing::TestWithParam<GoldenCase>
        {};

        TEST_P (GoldenSignalPath, MatchesTheReferenceBitForBit)
        {
            const auto& c = GetParam();
            // 4096 samples covers the longest step in any case, 4000.
            auto processor = makeProcessor (c.mono, c.sampleRate, 4096);
            ASSERT_NE (processor, nullptr);

            reference::ReferenceSignalPath model;
            model.prepare (c.sampleRate);
            int offset = 0;

            for (std::size_t s = 0; s < c.steps.size(); ++s)
            {
                const auto& step = c.steps[s];

                // Processor and model are prepared again together at the new rate, before this
                // block's settings are applied.
                if (step.prepareAt != 0)
                {
                    processor->setRateAndBufferSizeDetails (step.prepareAt, 4096);
                    processor->prepareToPlay (step.prepareAt, 4096);
                    model.prepare (step.prepareAt);
                }

                // The processor gets its parameters from applyTo, and the model gets Parameters
                // built from the same Settings.
                applyTo (*processor, step.settings);
                const auto parameters = toReferenceParameters (step.settings);
                // The processor's fader values must equal the snapped ones given to the model, or
                // a difference below could come from the settings rather than the signal path.
                ASSERT_EQ (processor->sideParam->get(), parameters.side);
                ASSERT_EQ (processor->outputParam->get(), parameters.output);

                // The model's rate rather than the case's, since a prepareAt step may have changed
                // it; the signal is generated at the rate in use.
                const auto rate = model.sampleRate;
                const auto mismatch = c.precision == Precision::doublePrecision
                                          ? processAndCompare (*processor, model, parameters, makeBlock<double> (step, c.mono, offset, rate))
                                          : processAndCompare (*processor, model, parameters, makeBlock<float> (step, c.mono, offset, rate));

                // Later blocks inherit the state of a differing one, so the first difference is the one to read.
                ASSERT_TRUE (mismatch.empty()) << "block " << s << " (" << nameOf (step.signal) << ", "
                                               << step.numSamples << " samples, starting at sample " << offset
                                               << "):\n"
                                               << mismatch;
                // The next block's signal starts where this one ended.
                offset += step.numSamples;
            }
        }

        // Every filter design depends on the rate; each common one gets a short run of both characters.
        TEST (GoldenHostBuffers, EveryCommonSampleRateMatchesTheReference)
        {
            // One Settings value serves both sides: applied to the processor and mapped for the
            // model.
            const Settings both { true, false, true, true };

            // Twelve rates, each with a new processor and model and one 512-sample stereo noise
            // block; EXPECT keeps going, so every failing rate is reported.
            for (const auto rate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0,
                                     96000.0, 176400.0, 192000.0, 384000.0 })
            {
                auto processor = makeProcessor (false, rate, 512);
                ASSERT_NE (processor, nullptr);
                applyTo (*processor, both);
                reference::ReferenceSignalPath model;
                model.prepare (rate);
                const Step step { both, Signal::noise, 512 };

                const auto mismatch = processAndCompare (*processor, model, toReferenceParameters (both),
                                                         makeBlock<double> (step, false, 0, rate));
                EXPECT_TRUE (mismatch.empty()) << rate << " Hz:\n"
                                               << mismatch;
            }
        }

        // A host may hand over a single-precision block that is only marked as cleared; it must be
        // processed as silence, advancing the characters' state like any other block.
        TEST (GoldenHostBuffers, BlockMarkedClearIsProcessedAsSilence)
        {
            const Settings both { true, false, true, true };
            auto processor = makeProcessor (false, 44100.0, 256);
            ASSERT_NE (processor, nullptr);
            applyTo (*processor, both);
            reference::ReferenceSignalPath model;
            model.prepare (44100.0);
            const auto parameters = toReferenceParameters (both);
            juce::MidiBuffer midi;

            for (const auto signal : { Signal::loudSine, Signal::silence, Signal::burst })
            {
                // left and right are the model's input and, after process, its output; for the
                // silence block they stay zero.
                std::vector<float> left (256, 0.0f), right (256, 0.0f);
                juce::AudioBuffer<float> buffer (2, 256);
                // For silence nothing is written after clear(), so the processor gets a block that
                // is only marked clear; the other signals copy real samples in.
                buffer.clear();

                if (signal != Signal::silence)
                {
                    const auto l = makeSignal (signal, 0, 0, 256, 44100.0);
                    const auto r = makeSignal (signal, 1, 0, 256, 44100.0);
                    left.assign (l.begin(), l.end());
                    right.assign (r.begin(), r.end());
                    buffer.copyFrom (0, 0, left.data(), 256);
                    buffer.copyFrom (1, 0, right.data(), 256);
                }

                processor->processBlock (buffer, midi);
                // Each of the three blocks continues from the state the one before left, on both
                // sides, though every signal starts at sample 0 of its kind.
                model.process (left.data(), right.data(), 256, parameters);

                for (int i = 0; i < 256; ++i)
                {
                    ASSERT_EQ (bitsOf (buffer.getSample (0, i)), bitsOf (left[static_cast<std::size_t> (i)])) << nameOf (signal) << ", left sample " << i;
                    ASSERT_EQ (bitsOf (buffer.getSample (1, i)), bitsOf (right[static_cast<std::size_t> (i)])) << nameOf (signal) << ", right sample " << i;
                }
            }
        }

        // A host that turns a mono bus into a stereo one without preparing again: the second
        // detector of each compressor, held at 0 in mono, now differs from the first and runs
        // apart from it until both settle.
        TEST (GoldenHostBuffers, MonoBusTurnedStereoWithoutPreparingMatchesTheReference)
        {
            // Type A and type N on, normal off.
            Settings both;
            both.normal = false;
            both.typeA = true;
            both.typeN = true;
            auto processor = makeProcessor (true, 48000.0, 512);
            ASSERT_NE (processor, nullptr);
            applyTo (*processor, both);
            reference::ReferenceSignalPath model;
            model.prepare (48000.0);
            const auto parameters = toReferenceParameters (both);
            const auto sampleRate = 48000.0;
            int offset = 0;

            // Two mono blocks, then three stereo ones; the model runs through the change without
            // being prepared again, like the processor.
            for (const bool mono : { true, true, false, false, false })
            {
                // Only the first stereo block changes the layout, and prepareToPlay is not called
                // after it.
                if (! mono && processor->getTotalNumInputChannels() == 1)
                {
                    juce::AudioProcessor::BusesLayout stereo;
                    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
                    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
                    ASSERT_TRUE (processor->setBusesLayout (stereo));
                }

                const Step step { both, Signal::burst, 1000 };
                // In mono makeBlock returns one channel and the model gets nullptr for the right.
                const auto mismatch = processAndCompare (*processor, model, parameters, makeBlock<double> (step, mono, offset, sampleRate));
                ASSERT_TRUE (mismatch.empty()) << (mono ? "mono" : "stereo") << " block at sample " << offset << ":\n"
                                               << mismatch;
                offset += 1000;
            }
        }

        // Each case's name becomes its gtest name.
        INSTANTIATE_TEST_SUITE_P (AllModes, GoldenSignalPath, ::testing::ValuesIn (allCases()),
                                  [] (const ::testing::TestParamInfo<GoldenCase>& testCase) { return testCase.param.name; });
    }
} // namespace vorlith::golden
