/*
 * Sends the same audio through the plug-in by way of the raw host and through a
 * VorlithAudioProcessor directly, and requires bit-identical output and an untouched host input.
 * Block lengths vary, and the parameter setting changes every third block. The input includes NaN,
 * infinities, denormals and huge values. Two further tests cover re-preparing one instance at a
 * new rate, and host bypass through effSetBypass against the processor's processBlockBypassed.
 */
#include "vst/ParameterSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    struct ProcessingCase
    {
        double sampleRate;
        int blockSize;
        bool doublePrecision;
    };

    // Block lengths as hosts send them: full, short, single samples, odd.
    constexpr int blockLengths[] = { 512, 100, 1, 512, 37, 256 };

    // Cycles through the table, capped at the prepared size; with blockSize 64 the lengths run 64,
    // 64, 1, 64, 37, 64, and with 256 they run 256, 100, 1, 256, 37, 256.
    int blockLength (int block, int blockSize)
    {
        return std::min (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], blockSize);
    }

    template <typename Sample>
    std::vector<std::vector<Sample>> makeInput (int numSamples, int seed)
    {
        // A fixed seed keeps each case's input the same on every run; ordinary samples lie in
        // [-1.5, 1.5).
        juce::Random random (seed);
        std::vector<std::vector<Sample>> channels (2, std::vector<Sample> (static_cast<size_t> (numSamples)));

        for (auto& channel : channels)
            for (auto& sample : channel)
                sample = static_cast<Sample> (random.nextDouble() * 3.0 - 1.5);

        // Values the cleaning stage has to deal with, on both channels.
        const Sample specials[] = { std::numeric_limits<Sample>::quiet_NaN(),
                                    std::numeric_limits<Sample>::infinity(),
                                    -std::numeric_limits<Sample>::infinity(),
                                    std::numeric_limits<Sample>::denorm_min(),
                                    static_cast<Sample> (1.0e-39), static_cast<Sample> (-0.0),
                                    static_cast<Sample> (1.0e30),
                                    std::numeric_limits<Sample>::max() };

        const auto length = static_cast<size_t> (numSamples);

        for (size_t i = 0; i < std::size (specials); ++i)
        {
            // The specials land at (97i+13) mod length on the left and (89i+41) mod length on the
            // right, e.g. 13 and 110, or 41 and 130, for the first two; numSamples must be above
            // zero, and in a short buffer a later special may overwrite an earlier one.
            channels[0][(97 * i + 13) % length] = specials[i];
            channels[1][(89 * i + 41) % length] = specials[i];
        }

        return channels;
    }

    template <typename Sample>
    long firstDifference (const std::vector<Sample>& a, const std::vector<Sample>& b)
    {
        // memcmp compares bits, so a NaN matches an identical NaN and -0.0 differs from 0.0,
        // neither of which == would give; the result is the first differing index, or -1.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::memcmp (&a[i], &b[i], sizeof (Sample)) != 0)
                return static_cast<long> (i);

        return -1;
    }

    template <typename Sample>
    void processThroughBoth (const ProcessingCase& params)
    {
        // Three blocks per parameter setting, so every setting is seen across more than one block
        // length.
        constexpr int numBlocks = 3 * static_cast<int> (parameterSettings.size());
        int totalLength = 0;

        for (int block = 0; block < numBlocks; ++block)
            totalLength += blockLength (block, params.blockSize);

        // The seed mixes rate and block size, e.g. 44100 + 512 = 44612, so each case gets
        // different input.
        auto input = makeInput<Sample> (totalLength, static_cast<int> (params.sampleRate) + params.blockSize);
        auto hostInput = input;
        // Both outputs start at 7; the reference overwrites every sample, so any sample the host
        // path never writes is left at 7 and shows up as a difference.
        std::vector<std::vector<Sample>> hostOutput (2, std::vector<Sample> (static_cast<size_t> (totalLength),
                                                                             static_cast<Sample> (7)));
        auto referenceOutput = hostOutput;

        rawhost::Instance instance;
        instance.prepare (params.sampleRate, params.blockSize, params.doublePrecision);

        VorlithAudioProcessor reference;
        // The reference gets the same precision, rate and block size before prepareToPlay as the
        // raw instance gets in prepare.
        reference.setProcessingPrecision (params.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                                 : juce::AudioProcessor::singlePrecision);
        reference.setRateAndBufferSizeDetails (params.sampleRate, params.blockSize);
        reference.prepareToPlay (params.sampleRate, params.blockSize);

        juce::AudioBuffer<Sample> buffer (2, params.blockSize);
        juce::MidiBuffer midi;
        int offset = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            const auto length = blockLength (block, params.blockSize);
            const auto& setting = parameterSettings[static_cast<size_t> (block) / 3];

            // Both sides get the same setting before each block, indexed by block / 3.
            applyTo (instance, setting);
            applyTo (reference, setting);

            if constexpr (std::is_same_v<Sample, double>)
                instance.processDouble (hostInput, hostOutput, offset, length);
            else
                instance.processFloat (hostInput, hostOutput, offset, length);

            // Shrinks or grows the buffer to this block's length without reallocating; old
            // contents are not kept, since the copy below refills it.
            buffer.setSize (2, length, false, false, true);

            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input[static_cast<size_t> (ch)].data() + offset, length);

            reference.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                std::memcpy (referenceOutput[static_cast<size_t> (ch)].data() + offset, buffer.getReadPointer (ch),
                             static_cast<size_t> (length) * sizeof (Sample));

            offset += length;
        }

        instance.suspend();
        reference.releaseResources();

        for (size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (firstDifference (hostOutput[ch], referenceOutput[ch]), -1) << "channel " << ch;
            // Processing must not write into the host's input buffers.
            EXPECT_EQ (firstDifference (hostInput[ch], input[ch]), -1) << "the host's input changed";
        }
    }
}

class VstProcessing : public ::testing::TestWithParam<ProcessingCase>
{};

TEST_P (VstProcessing, OutputIsTheProcessorsOwn)
{
    if (GetParam().doublePrecision)
        processThroughBoth<double> (GetParam());
    else
        processThroughBoth<float> (GetParam());
}

// Both precisions, and a block size of 64 that caps the longer table entries.
INSTANTIATE_TEST_SUITE_P (RatesBlocksAndPrecisions, VstProcessing,
                          ::testing::Values (ProcessingCase { 44100.0, 512, false },
                                             ProcessingCase { 44100.0, 512, true },
                                             ProcessingCase { 96000.0, 64, false },
                                             ProcessingCase { 48000.0, 256, true }));

TEST (VstProcessingSetup, SampleRateAndBlockSizeReachTheProcessorOnResume)
{
    // Processing at two rates in turn in one instance gives each rate's own output.
    rawhost::Instance instance;
    const int length = 256;

    // One instance is prepared at each rate in turn, against a fresh reference each time; the
    // input seed is fixed, so only the rate differs between the two passes.
    for (double rate : { 44100.0, 192000.0 })
    {
        auto input = makeInput<float> (length, 5);
        std::vector<std::vector<float>> output (2, std::vector<float> (static_cast<size_t> (length)));

        // The setting is applied before prepare, and the same setting is applied to the reference.
        applyTo (instance, parameterSettings[1]);
        instance.prepare (rate, length, false);
        instance.processFloat (input, output, 0, length);
        instance.suspend();

        VorlithAudioProcessor reference;
        applyTo (reference, parameterSettings[1]);
        reference.setRateAndBufferSizeDetails (rate, length);
        reference.prepareToPlay (rate, length);

        juce::AudioBuffer<float> buffer (2, length);
        juce::MidiBuffer midi;

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input[static_cast<size_t> (ch)].data(), length);

        reference.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (std::memcmp (output[static_cast<size_t> (ch)].data(), buffer.getReadPointer (ch),
                                    static_cast<size_t> (length) * sizeof (float)),
                       0)
                << rate;
    }
}

TEST (VstProcessingSetup, HostBypassGivesTheProcessorsBypassedBlocks)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    const int length = 128;
    const double rate = 44100.0;

    applyTo (instance, parameterSettings[2]);
    applyTo (reference, parameterSettings[2]);
    instance.prepare (rate, length, false);
    reference.setRateAndBufferSizeDetails (rate, length);
    reference.prepareToPlay (rate, length);

    juce::MidiBuffer midi;

    // The sequence repeats states and switches both ways; one reference is carried through all
    // blocks, so state carried from block to block must match as well.
    for (bool bypassed : { false, true, true, false, true, false })
    {
        // effSetBypass answers 1 for both values.
        EXPECT_EQ (instance.dispatch (vstabi::effSetBypass, 0, bypassed ? 1 : 0), 1);

        auto input = makeInput<float> (length, bypassed ? 3 : 4);
        std::vector<std::vector<float>> output (2, std::vector<float> (static_cast<size_t> (length)));
        instance.processFloat (input, output, 0, length);

        juce::AudioBuffer<float> buffer (2, length);

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input[static_cast<size_t> (ch)].data(), length);

        if (bypassed)
            reference.processBlockBypassed (buffer, midi);
        else
            reference.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (std::memcmp (output[static_cast<size_t> (ch)].data(), buffer.getReadPointer (ch),
                                    static_cast<size_t> (length) * sizeof (float)),
                       0)
                << "bypassed " << bypassed;
    }
}
