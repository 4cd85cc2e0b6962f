/*
 * Checks the chunk path of the instance against the processor's own state format: each chunk
 * request, at any index, must hand out exactly the bytes getStateInformation produces for the same
 * parameter values, and setChunk must restore them. stateBlockOf supplies those expected bytes by
 * applying values to a reference processor, so one reference is reused across settings and
 * reflects the last values given. Later tests move from byte equality to behaviour, requiring that
 * a restored instance processes audio bit-identically to its source and that two instances share
 * no parameter, chunk or processing state.
 */
#include "vst/ParameterSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // Overwrites the reference's parameters with values before serialising, so the bytes depend
    // only on values and not on what the reference held before.
    std::vector<std::uint8_t> stateBlockOf (VorlithAudioProcessor& reference, const ParameterValues& values)
    {
        applyTo (reference, values);

        juce::MemoryBlock block;
        reference.getStateInformation (block);

        const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }
}

TEST (VstChunk, BothIndicesHandOutTheProcessorsStateBlock)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;

    // A fresh instance must already match a processor at defaultValues, whichever index is asked.
    EXPECT_EQ (instance.getChunk (0), stateBlockOf (reference, defaultValues));
    EXPECT_EQ (instance.getChunk (1), stateBlockOf (reference, defaultValues));

    for (const auto& setting : parameterSettings)
    {
        applyTo (instance, setting);
        const auto expected = stateBlockOf (reference, setting);

        // Guards against passing trivially when both sides serialise to nothing.
        ASSERT_FALSE (expected.empty());
        EXPECT_EQ (instance.getChunk (0), expected);
        EXPECT_EQ (instance.getChunk (1), expected);
        // Index 7 gives the same block as 0 and 1, so the index selects nothing.
        EXPECT_EQ (instance.getChunk (7), expected);
    }
}

TEST (VstChunk, AnswerIsTheBlockSize)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    void* data = nullptr;

    // The answer is the block's size, and the block's address goes to the pointer passed in ptr.
    const auto size = instance.dispatch (vstabi::effGetChunk, 0, 0, &data);

    ASSERT_NE (data, nullptr);
    EXPECT_EQ (size, static_cast<std::intptr_t> (stateBlockOf (reference, defaultValues).size()));
}

TEST (VstChunk, HandedOutBlockStaysUntilTheNextRequest)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    void* first = nullptr;
    const auto size = instance.dispatch (vstabi::effGetChunk, 0, 0, &first);
    const auto expected = stateBlockOf (reference, defaultValues);

    applyTo (instance, parameterSettings[2]);

    ASSERT_NE (first, nullptr);
    ASSERT_EQ (size, static_cast<std::intptr_t> (expected.size()));
    // The first pointer must still hold the default block after parameters changed; this memcmp
    // must run before getChunk (1), because the block is only promised until the next request.
    EXPECT_EQ (std::memcmp (first, expected.data(), expected.size()), 0);

    EXPECT_EQ (instance.getChunk (1), stateBlockOf (reference, parameterSettings[2]));
}

TEST (VstChunk, SetChunkRestoresEveryParameter)
{
    rawhost::Instance source;
    rawhost::Instance destination;

    for (int index : { 0, 1 })
    {
        for (const auto& setting : parameterSettings)
        {
            applyTo (source, setting);
            const auto chunk = source.getChunk (index);

            // The destination starts from setting 3, or setting 0 when the source is setting 3, so
            // it never already holds the entry being restored.
            applyTo (destination, setting == parameterSettings[3] ? parameterSettings[0] : parameterSettings[3]);

            // setChunk answers 0 on success, and chunking the restored instance again must give
            // back identical bytes.
            EXPECT_EQ (destination.setChunk (index, chunk.data(), static_cast<std::intptr_t> (chunk.size())), 0);
            EXPECT_EQ (valuesOf (destination), valuesOf (source)) << "index " << index;
            EXPECT_EQ (destination.getChunk (index), chunk);
        }
    }
}

TEST (VstChunk, RestoredInstanceProcessesLikeTheSavedOne)
{
    rawhost::Instance source;
    applyTo (source, parameterSettings[1]);
    const auto chunk = source.getChunk (0);

    rawhost::Instance restored;
    ASSERT_EQ (restored.setChunk (0, chunk.data(), static_cast<std::intptr_t> (chunk.size())), 0);

    const int length = 300;
    std::vector<std::vector<float>> input (2, std::vector<float> (length));

    // Two different deterministic signals, a sine at 0.05 radians per sample and a 0.7-scaled
    // cosine at 0.031, so the channels differ.
    for (int i = 0; i < length; ++i)
    {
        input[0][static_cast<size_t> (i)] = std::sin (static_cast<float> (i) * 0.05f);
        input[1][static_cast<size_t> (i)] = std::cos (static_cast<float> (i) * 0.031f) * 0.7f;
    }

    auto sourceOutput = input;
    auto restoredOutput = input;

    for (auto* instance : { &source, &restored })
        instance->prepare (44100.0, length, false);

    source.processFloat (input, sourceOutput, 0, length);
    restored.processFloat (input, restoredOutput, 0, length);

    // Whole vectors are compared with ==, so the restored instance must match sample for sample,
    // not within a tolerance.
    EXPECT_EQ (sourceOutput, restoredOutput);
}

TEST (VstInstances, TwoInstancesStayIndependent)
{
    rawhost::Instance first;
    rawhost::Instance second;
    VorlithAudioProcessor reference;

    // Changing first must leave second at defaults and its chunk at the default block.
    applyTo (first, parameterSettings[2]);

    EXPECT_EQ (valuesOf (second), defaultValues);
    EXPECT_EQ (second.getChunk (0), stateBlockOf (reference, defaultValues));
    EXPECT_EQ (first.getChunk (0), stateBlockOf (reference, parameterSettings[2]));

    const auto secondChunk = second.getChunk (0);
    const auto firstBefore = valuesOf (first);
    applyTo (second, parameterSettings[4]);
    EXPECT_EQ (valuesOf (first), firstBefore);

    // Restoring second from the chunk taken while it held defaults must bring it back to defaults
    // and leave first alone.
    second.setChunk (0, secondChunk.data(), static_cast<std::intptr_t> (secondChunk.size()));
    EXPECT_EQ (valuesOf (first), firstBefore);
    EXPECT_EQ (valuesOf (second), defaultValues);

    // Interleaved blocks: each instance's output is what its own processor gives alone.
    const int length = 128;
    // first runs in single precision at 48 kHz; second is prepared with the flag set and fed
    // doubles at 44.1 kHz, so the instances differ in rate and precision as well as parameters.
    first.prepare (48000.0, length, false);
    second.prepare (44100.0, length, true);

    // secondReference keeps default parameters because second was restored to defaults above; only
    // its precision is set, and each reference gets rate and block size before prepareToPlay.
    VorlithAudioProcessor firstReference;
    VorlithAudioProcessor secondReference;
    applyTo (firstReference, parameterSettings[2]);
    secondReference.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    firstReference.setRateAndBufferSizeDetails (48000.0, length);
    firstReference.prepareToPlay (48000.0, length);
    secondReference.setRateAndBufferSizeDetails (44100.0, length);
    secondReference.prepareToPlay (44100.0, length);

    // Seeded so every run draws the same inputs; one stream feeds both the float and the double
    // blocks.
    juce::Random random (17);
    juce::MidiBuffer midi;

    for (int block = 0; block < 8; ++block)
    {
        std::vector<std::vector<float>> floatIn (2, std::vector<float> (length));
        std::vector<std::vector<double>> doubleIn (2, std::vector<double> (length));

        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < static_cast<size_t> (length); ++i)
            {
                floatIn[ch][i] = random.nextFloat() * 2.0f - 1.0f;
                doubleIn[ch][i] = random.nextDouble() * 2.0 - 1.0;
            }

        auto floatOut = floatIn;
        auto doubleOut = doubleIn;
        first.processFloat (floatIn, floatOut, 0, length);
        second.processDouble (doubleIn, doubleOut, 0, length);

        // References process in place, so their buffers start as copies of the same inputs and end
        // holding the outputs compared below.
        juce::AudioBuffer<float> floatBuffer (2, length);
        juce::AudioBuffer<double> doubleBuffer (2, length);

        for (int ch = 0; ch < 2; ++ch)
        {
            floatBuffer.copyFrom (ch, 0, floatIn[static_cast<size_t> (ch)].data(), length);
            doubleBuffer.copyFrom (ch, 0, doubleIn[static_cast<size_t> (ch)].data(), length);
        }

        firstReference.processBlock (floatBuffer, midi);
        secondReference.processBlock (doubleBuffer, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            // memcmp demands bit-identical samples per channel for each of the eight interleaved
            // blocks.
            EXPECT_EQ (std::memcmp (floatOut[static_cast<size_t> (ch)].data(), floatBuffer.getReadPointer (ch),
                                    sizeof (float) * static_cast<size_t> (length)),
                       0)
                << "block " << block;
            EXPECT_EQ (std::memcmp (doubleOut[static_cast<size_t> (ch)].data(), doubleBuffer.getReadPointer (ch),
                                    sizeof (double) * static_cast<size_t> (length)),
                       0)
                << "block " << block;
        }
    }
}
