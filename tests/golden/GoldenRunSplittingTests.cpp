// Switches that change inside a block: the processor reads every sample's switches and works
// the block in runs over which they stay the same. Here the per-sample values come from a
// script, and the reference model is run one sample at a time with each sample's values.

#include "golden/GoldenHarness.h"
#include "golden/TestSignals.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vorlith::golden
{
    namespace
    {
        /** A processor whose first pass over each block takes the next values of a script instead
        of reading its switch parameters; everything after that pass is the product's own.
    */
        class ScriptedSwitchesProcessor : public VorlithAudioProcessor
        {
        public:
            // One entry per sample, read in order by readSampleSwitches; position is the index of
            // the next entry, and each block resets both before processing. Reading past the end
            // makes at() throw std::out_of_range.
            std::vector<Parameters> script;
            std::size_t position = 0;

        protected:
            // Fills destination with numSamples values taken from the script starting at position.
            // Only the seven switches and the side value go into each SampleSwitches; enable and
            // output are not part of it, so the test sets output through the processor's own
            // parameter.
            void readSampleSwitches (SampleSwitches* destination, int numSamples) override
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto& p = script.at (position++);
                    // Turns a switch that is on into that switch's bit and one that is off into 0,
                    // so OR-ing the seven results gives the mask: with only typeA and soloL on, it
                    // is the typeA bit | the soloL bit.
                    const auto flag = [] (bool on, SampleSwitches::Switch s) { return on ? static_cast<std::uint32_t> (s) : 0u; };
                    destination[i] = SampleSwitches (flag (p.normal, SampleSwitches::normal) | flag (p.typeA, SampleSwitches::typeA)
                                                         | flag (p.typeN, SampleSwitches::typeN) | flag (p.soloL, SampleSwitches::soloL)
                                                         | flag (p.soloR, SampleSwitches::soloR) | flag (p.invertL, SampleSwitches::invertL)
                                                         | flag (p.invertR, SampleSwitches::invertR),
                                                     p.side);
                }
            }
        };

        // Every character, and changes of solo, polarity and width alone.
        std::vector<Parameters> sampleSettings()
        {
            std::vector<Parameters> settings;

            // Six characters, including all three off and all three on, each giving three entries:
            // 18 settings in all.
            for (const auto& [normal, typeA, typeN] : { std::array<bool, 3> { true, false, false }, { false, true, false }, { false, false, true }, { false, true, true }, { false, false, false }, { true, true, true } })
            {
                Parameters p;
                p.normal = normal;
                p.typeA = typeA;
                p.typeN = typeN;
                settings.push_back (p);

                // The second entry of each character adds left solo, right polarity and a narrow
                // snapped width.
                p.soloL = true;
                p.invertR = true;
                p.side = reference::snapFader (0.3f);
                settings.push_back (p);

                // The third moves solo to the right and inverts the left, while invertR stays on
                // from the second entry.
                p.soloL = false;
                p.soloR = true;
                p.invertL = true;
                p.side = reference::snapFader (0.8f);
                settings.push_back (p);
            }

            return settings;
        }

        enum class Change
        {
            firstSample,
            lastSample,
            everySample,
            randomRuns
        };
        enum class Precision
        {
            singlePrecision,
            doublePrecision
        };

        struct SplitCase
        {
            Change change;
            bool mono;
            Precision precision;
        };

        // gtest prints a failing parameter with this; the change shows as its enum index.
        void PrintTo (const SplitCase& c, std::ostream* os) { *os << static_cast<int> (c.change) << (c.mono ? " mono" : " stereo"); }

        std::string nameOf (const SplitCase& c)
        {
            // Indexed by the enum's value, so the order must follow Change's; randomRuns on a mono
            // bus in double precision is named RandomRuns_Mono_Double.
            const char* changes[] { "FirstSample", "LastSample", "EverySample", "RandomRuns" };
            return std::string (changes[static_cast<int> (c.change)]) + (c.mono ? "_Mono" : "_Stereo")
                   + (c.precision == Precision::doublePrecision ? "_Double" : "_Float");
        }

        // Block sizes around the length of the processor's first pass (128) and far beyond it.
        const int blockSizes[] { 1, 2, 3, 64, 127, 128, 129, 257, 700, 1500 };
        // Block b is fed signals[b % 5], so each signal kind returns every five blocks.
        const Signal signals[] { Signal::loudSine, Signal::burst, Signal::noise, Signal::badSamples, Signal::ramp };

        // The values of each sample of one block.
        std::vector<Parameters> scriptFor (Change change, int numSamples, std::size_t block, std::uint32_t& seed)
        {
            // The block's base setting is settings[block % 18]; each change below uses other
            // entries of the same list.
            const auto settings = sampleSettings();
            const auto pick = [&settings] (std::size_t k) { return settings[k % settings.size()]; };
            std::vector<Parameters> script (static_cast<std::size_t> (numSamples), pick (block));
            // Advances the shared seed by a linear congruential step and keeps the bits above the
            // lowest eight, reduced to 0..range-1; since seed is held by reference, the random
            // runs continue from block to block instead of repeating.
            const auto next = [&seed] (std::uint32_t range) { seed = seed * 1664525u + 1013904223u; return (seed >> 8) % range; };

            // front() and back() below need at least one sample.
            if (numSamples == 0)
                return script;

            switch (change)
            {
                case Change::firstSample:
                    // One sample of the next setting, then the base setting: a run of 1 followed
                    // by a run of numSamples-1. In a 1-sample block this case and lastSample both
                    // replace the only sample.
                    script.front() = pick (block + 1);
                    break;
                case Change::lastSample:
                    script.back() = pick (block + 1);
                    break;
                case Change::everySample:
                    // With 18 settings, block 2 runs through entries 2, 7, 12, 17, 4, 9, ... so
                    // neighbouring samples always differ and all 18 come up before any repeats.
                    for (std::size_t i = 0; i < script.size(); ++i)
                        script[i] = pick (block + 5 * i); // 5 is prime to the number of settings
                    break;
                case Change::randomRuns:
                    for (std::size_t i = 0; i < script.size();)
                    {
                        // Each run takes one of the 18 settings at random; two neighbouring runs
                        // may draw the same one and so join into a longer run.
                        const auto settingsOfRun = pick (next (1000));

                        // A run lasts 1 to 300 samples and is cut short at the end of the block;
                        // this inner loop advances i, which the outer loop does not.
                        for (auto end = std::min (script.size(), i + 1 + next (300)); i < end; ++i)
                            script[i] = settingsOfRun;
                    }
                    break;
            }

            return script;
        }

        template <typename Sample>
        std::string processAndCompareScripted (ScriptedSwitchesProcessor& processor, reference::ReferenceSignalPath& model,
                                               std::vector<Parameters> script, std::vector<std::vector<Sample>> channels)
        {
            // Unlike processAndCompare, this needs at least one channel, and it stops at the first
            // differing sample.
            const auto numChannels = static_cast<int> (channels.size());
            const auto numSamples = static_cast<int> (channels[0].size());
            juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

            for (int c = 0; c < numChannels; ++c)
                buffer.copyFrom (c, 0, channels[static_cast<std::size_t> (c)].data(), numSamples);

            // The processor reads the script from its first entry on each block.
            processor.script = script;
            processor.position = 0;
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);

            // Each sample's switches must be read exactly once per block; fewer reads show up
            // here, while more would already have thrown from at().
            if (processor.position != script.size())
                return "the processor read " + std::to_string (processor.position) + " samples' switches of "
                       + std::to_string (script.size());

            // The model takes one sample per call with that sample's own parameters, so it never
            // sees a run; it writes its output into channels, which the loop below compares with
            // the processor's buffer.
            for (std::size_t i = 0; i < script.size(); ++i)
                model.process (channels[0].data() + i, numChannels > 1 ? channels[1].data() + i : nullptr, 1, script[i]);

            for (int c = 0; c < numChannels; ++c)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto actual = buffer.getSample (c, i);
                    const auto expected = channels[static_cast<std::size_t> (c)][static_cast<std::size_t> (i)];

                    if (bitsOf (actual) != bitsOf (expected))
                        return "channel " + std::to_string (c) + " sample " + std::to_string (i) + ": processor "
                               + describe (static_cast<double> (actual)) + ", reference " + describe (static_cast<double> (expected));
                }
            }

            return {};
        }

        // Rounds each double sample to float, so the single-precision cases process the same
        // generated signal.
        std::vector<std::vector<float>> narrowed (const std::vector<std::vector<double>>& channels)
        {
            std::vector<std::vector<float>> result;

            for (const auto& channel : channels)
            {
                result.emplace_back();

                for (const auto sample : channel)
                    result.back().push_back (static_cast<float> (sample));
            }

            return result;
        }

        class GoldenRunSplitting : public ::testing::TestWithParam<SplitCase>
        {};

        TEST_P (GoldenRunSplitting, MatchesTheReferenceSampleBySample)
        {
            const auto& c = GetParam();
            constexpr double rate = 48000.0;
            // The scripted subclass takes the switches from the script instead of the switch
            // parameters.
            auto processor = makeProcessor<ScriptedSwitchesProcessor> (c.mono, rate, 512);
            ASSERT_NE (processor, nullptr);
            reference::ReferenceSignalPath model;
            model.prepare (rate);

            // A fixed seed makes the random runs the same on every test run; it carries on across
            // all blocks of both rounds.
            std::uint32_t seed = 7u;
            // Advances by each block's length, so each block asks makeSignal for the stretch after
            // the previous block.
            int offset = 0;

            // A second round of every block size, with another output gain, finds the characters'
            // state left by the first.
            for (const auto output : { 0.5f, 0.75f })
            {
                // The scripted switches leave output to this parameter; each script entry below
                // gets the snapped value of the same number, so both sides use one gain.
                processor->outputParam->setValueNotifyingHost (output);

                for (std::size_t b = 0; b < std::size (blockSizes); ++b)
                {
                    const auto numSamples = blockSizes[b];
                    auto script = scriptFor (c.change, numSamples, b, seed);

                    for (auto& p : script)
                        p.output = reference::snapFader (output);

                    const auto signal = signals[b % std::size (signals)];
                    std::vector<std::vector<double>> channels;

                    for (int channel = 0; channel < (c.mono ? 1 : 2); ++channel)
                        channels.push_back (makeSignal (signal, channel, offset, numSamples, rate));

                    const auto mismatch = c.precision == Precision::doublePrecision
                                              ? processAndCompareScripted (*processor, model, script, channels)
                                              : processAndCompareScripted (*processor, model, script, narrowed (channels));

                    // ASSERT stops the case at the first differing block, since every later block
                    // would start from that block's differing state.
                    ASSERT_TRUE (mismatch.empty()) << numSamples << "-sample block " << b << " (" << golden::nameOf (signal)
                                                   << "), output " << output << ":\n"
                                                   << mismatch;
                    offset += numSamples;
                }
            }
        }

        // 4 changes × 2 buses × 2 precisions gives 16 cases.
        std::vector<SplitCase> allSplitCases()
        {
            std::vector<SplitCase> cases;

            for (const auto change : { Change::firstSample, Change::lastSample, Change::everySample, Change::randomRuns })
                for (const bool mono : { false, true })
                    for (const auto precision : { Precision::doublePrecision, Precision::singlePrecision })
                        cases.push_back ({ change, mono, precision });

            return cases;
        }

        // Each case is named by nameOf, so a gtest filter can pick one by its change, bus and
        // precision.
        INSTANTIATE_TEST_SUITE_P (AllChanges, GoldenRunSplitting, ::testing::ValuesIn (allSplitCases()),
                                  [] (const ::testing::TestParamInfo<SplitCase>& testCase) { return nameOf (testCase.param); });
    }
} // namespace vorlith::golden
