/*
 * Shared steps of the golden tests: makeProcessor sets up a processor on one mono or stereo bus,
 * toReferenceParameters maps test Settings to the model's Parameters, and processAndCompare checks
 * one block. A test prepares the model at the processor's rate once, then calls processAndCompare
 * block after block on the same two objects, so each block also checks the state the earlier ones
 * left.
 */
#pragma once

// Drives a VorlithAudioProcessor and the reference model side by side, block by block, and
// compares every output sample bit for bit.

#include "processor/VorlithAudioProcessor.h"
#include "reference/ReferenceSignalPath.h"
#include "support/ProcessorParameters.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vorlith::golden
{

    using reference::Parameters;

    using vorlith_test::applyTo;
    using vorlith_test::Settings;

    // The parameters the reference model runs with for the settings the processor is given: the
    // faders' values as the processor snaps them.
    inline Parameters toReferenceParameters (const Settings& s)
    {
        Parameters p;
        p.enable = s.enable;
        p.normal = s.normal;
        p.typeA = s.typeA;
        p.typeN = s.typeN;
        p.soloL = s.soloL;
        p.soloR = s.soloR;
        p.invertL = s.invertL;
        p.invertR = s.invertR;
        p.side = reference::snapFader (s.side);
        p.output = reference::snapFader (s.output);
        return p;
    }

    // Compares by bit pattern rather than ==, which would count 0.0 and -0.0 as equal and a NaN as
    // unequal to itself; memcpy into an integer of the same width reads the pattern without
    // aliasing the double.
    inline std::uint64_t bitsOf (double x)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    inline std::uint32_t bitsOf (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    // The template parameter lets a test build a subclass. Both buses get the same set, and a
    // refused layout gives nullptr, which the tests assert against; the rate and block size are
    // recorded before prepareToPlay is called with them.
    template <typename Processor = VorlithAudioProcessor>
    std::unique_ptr<Processor> makeProcessor (bool mono, double sampleRate, int blockSize)
    {
        auto processor = std::make_unique<Processor>();
        const auto set = mono ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);

        if (! processor->setBusesLayout (layout))
            return nullptr;

        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    inline std::string describe (double x)
    {
        char text[64];
        // 17 significant digits tell any two doubles apart and the hex shows the exact bits; a
        // float widens exactly, so its value prints unrounded.
        std::snprintf (text, sizeof text, "%.17g (0x%016llx)", x, static_cast<unsigned long long> (bitsOf (x)));
        return text;
    }

    // Runs one block through both and returns a description of the first few differing samples
    // (empty when every sample matches to the bit).
    template <typename Sample>
    std::string processAndCompare (VorlithAudioProcessor& processor, reference::ReferenceSignalPath& model,
                                   const Parameters& parameters, std::vector<std::vector<Sample>> channels)
    {
        const auto numChannels = static_cast<int> (channels.size());
        const auto numSamples = channels.empty() ? 0 : static_cast<int> (channels[0].size());

        juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, channels[static_cast<std::size_t> (c)][static_cast<std::size_t> (i)]);

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        // The loop below reads the expected samples back out of channels, so the model writes its
        // output into this call's own copies; a mono block passes nullptr for the right channel.
        model.process (channels[0].data(), numChannels > 1 ? channels[1].data() : nullptr,
                       static_cast<std::size_t> (numSamples), parameters);

        std::string report;
        int differences = 0;

        for (int c = 0; c < numChannels; ++c)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto actual = buffer.getSample (c, i);
                const auto expected = channels[static_cast<std::size_t> (c)][static_cast<std::size_t> (i)];

                // The && increments the count only on a difference, and only the first four are
                // written out: with six differing samples there are four lines, then the summary
                // below says 6.
                if (bitsOf (actual) != bitsOf (expected) && differences++ < 4)
                    report += "channel " + std::to_string (c) + " sample " + std::to_string (i) + ": processor "
                              + describe (static_cast<double> (actual)) + ", reference "
                              + describe (static_cast<double> (expected)) + "\n";
            }
        }

        if (differences > 4)
            report += "... " + std::to_string (differences) + " differing samples in this block\n";

        return report;
    }

} // namespace vorlith::golden
