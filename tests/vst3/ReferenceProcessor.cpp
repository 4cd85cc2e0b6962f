/*
 * Drives the processor class directly, with no plug-in wrapper around it, so tests can compare the
 * VST3 build with the processor itself. The state helpers build a processor, apply Settings
 * through vorlith_test::applyTo and copy what getStateInformation writes into a plain byte vector.
 * stateAfterLoading passes blocks through setStateInformation in vector order and reports the
 * state that results. process prepares a processor for one block, runs processBlock once and
 * copies every channel back. testSignal returns the same samples on every call, so outputs can be
 * compared exactly.
 */
#include "ReferenceProcessor.h"

#include "support/ProcessorParameters.h"

#include <cmath>

namespace ReferenceProcessor
{
    Bytes stateBlock (const Settings& settings)
    {
        // A new processor on each call, so nothing from an earlier call can reach the bytes.
        VorlithAudioProcessor processor;
        vorlith_test::applyTo (processor, settings);

        juce::MemoryBlock block;
        processor.getStateInformation (block);
        // Copying into a byte vector lets tests compare blocks with EXPECT_EQ and keep them after
        // the processor is gone.
        const auto* data = static_cast<const unsigned char*> (block.getData());
        return Bytes (data, data + block.getSize());
    }

    Bytes defaultStateBlock()
    {
        // Built once, on the first call, from stateBlock with default Settings, and kept for the
        // life of the program. The language makes this first initialisation happen once even
        // across threads, and each caller gets its own copy.
        static const Bytes block = stateBlock();
        return block;
    }

    Bytes stateAfterLoading (VorlithAudioProcessor& processor, const std::vector<Bytes>& blocks)
    {
        // A processor's own block holds all ten values, so loading the defaults first makes a
        // reused processor answer exactly like a new one, without a new update check each time.
        const auto defaults = defaultStateBlock();
        processor.setStateInformation (defaults.data(), static_cast<int> (defaults.size()));

        // Blocks go through setStateInformation in vector order. An empty vector gives the state
        // after the defaults alone.
        for (const auto& block : blocks)
            processor.setStateInformation (block.data(), static_cast<int> (block.size()));

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        const auto* data = static_cast<const unsigned char*> (state.getData());
        return Bytes (data, data + state.getSize());
    }

    Bytes stateAfterLoading (const std::vector<Bytes>& blocks)
    {
        // A fresh processor, so the result depends only on the defaults and the given blocks.
        VorlithAudioProcessor processor;
        return stateAfterLoading (processor, blocks);
    }

    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& input, double sampleRate,
                                             const Settings& settings)
    {
        VorlithAudioProcessor processor;
        vorlith_test::applyTo (processor, settings);

        // The block size is the length of channel 0. at() throws std::out_of_range on empty input,
        // and copyFrom below reads numSamples from every channel, so no channel may be shorter
        // than the first.
        const auto numSamples = static_cast<int> (input.at (0).size());
        // The rate and block size are set before prepareToPlay so both match the single block that
        // follows, for example 48000 Hz and 512 samples in the tests.
        processor.setRateAndBufferSizeDetails (sampleRate, numSamples);
        processor.prepareToPlay (sampleRate, numSamples);

        // One buffer channel for each input vector, so the output has as many channels as the
        // input.
        juce::AudioBuffer<float> buffer (static_cast<int> (input.size()), numSamples);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, input[static_cast<size_t> (channel)].data(), numSamples);

        // An empty MIDI buffer, because only audio is fed in.
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        // Resources are released after the one block, as a host would do after playback.
        processor.releaseResources();

        std::vector<std::vector<float>> output (input.size());

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            output[static_cast<size_t> (channel)].assign (buffer.getReadPointer (channel),
                                                          buffer.getReadPointer (channel) + numSamples);

        return output;
    }

    std::vector<std::vector<float>> testSignal (int numSamples)
    {
        std::vector<std::vector<float>> signal (2, std::vector<float> (static_cast<size_t> (numSamples)));
        // A fixed seed gives the same noise on every call. The update below wraps modulo 2^32
        // through unsigned overflow.
        uint32_t noise = 0x12345678;

        for (size_t i = 0; i < static_cast<size_t> (numSamples); ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits of the state divided by 2^24 lie in [0, 1), and subtracting 0.5
            // centres them in [-0.5, 0.5). For example, noise >> 8 equal to 2^23 gives 0.5 - 0.5 =
            // 0.
            const auto random = static_cast<float> (noise >> 8) / static_cast<float> (1u << 24) - 0.5f;
            // Time always assumes 48000 Hz, whatever rate is later passed to process.
            const auto t = static_cast<double> (i) / 48000.0;
            // The left channel is a 220 Hz tone at 0.4 plus noise within ±0.1, so it peaks below
            // 0.5. The right channel is a 3000 Hz tone at 0.3 minus noise within ±0.125, so it
            // stays within ±0.425. Because the noise has opposite signs on the two channels, they
            // are not copies of each other.
            signal[0][i] = static_cast<float> (0.4 * std::sin (2.0 * 3.141592653589793 * 220.0 * t)) + 0.2f * random;
            signal[1][i] = static_cast<float> (0.3 * std::sin (2.0 * 3.141592653589793 * 3000.0 * t)) - 0.25f * random;
        }

        return signal;
    }
}
