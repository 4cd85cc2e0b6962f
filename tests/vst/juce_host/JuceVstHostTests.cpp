/*
 * Loads the built VST library through JUCE's own VSTPluginFormat and checks what that host sees.
 * It reads the plug-in's description, parameters and buses. It checks that processing in both
 * precisions matches rawhost::Instance bit for bit. It also checks that state saved by one
 * instance restores into another, and that the saved data holds the plug-in's own chunk.
 */
#include "support/ParameterSettings.h"
#include "vst/RawVstHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

// The VST build loaded through JUCE's own VST hosting, a host written independently of ours.
namespace
{
    using vorlith_test::ParameterValues;

    // Ten values in parameter order, eight switches then two continuous ones, turned into the
    // values JUCE's parameters take.
    constexpr auto typeASetting = vorlith_test::normalisedValues ({ true, false, true, false, false, false, false, true, 0.3f, 0.75f });
    constexpr auto typeNSetting = vorlith_test::normalisedValues ({ true, false, false, true, false, true, true, false, 0.875f, 0.125f });

    // Expected names in parameter index order, compared with what JUCE reads back with a length
    // limit of 64.
    const char* const parameterNames[] = { "Enable", "Normal", "Type A", "Type N", "Solo L",
                                           "Solo R", "Invert L", "Invert R", "Side Mid", "Attack" };

    // A default description comes back when the library does not yield exactly one type, rather
    // than one picked from several.
    juce::PluginDescription describe()
    {
        juce::VSTPluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, VORLITH_VST_LIBRARY);

        if (types.size() != 1)
            return {};

        return *types[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate (double sampleRate, int blockSize)
    {
        juce::VSTPluginFormat format;
        juce::String error;
        // An error text fails the test here, but the instance is still returned, so callers must
        // check it for null themselves.
        auto instance = format.createInstanceFromDescription (describe(), sampleRate, blockSize, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    // Sets parameters by index through JUCE's parameter objects; values must not have more entries
    // than the instance has parameters.
    void apply (juce::AudioPluginInstance& instance, const ParameterValues& values)
    {
        const auto& parameters = instance.getParameters();

        for (size_t i = 0; i < values.size(); ++i)
            parameters[static_cast<int> (i)]->setValue (values[i]);
    }

    ParameterValues valuesOf (juce::AudioPluginInstance& instance)
    {
        ParameterValues values {};
        const auto& parameters = instance.getParameters();

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = parameters[static_cast<int> (i)]->getValue();

        return values;
    }

    template <typename Sample>
    void expectSameOutputAsTheRawHost (bool doublePrecision)
    {
        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 256;
        constexpr int numBlocks = 6;

        auto hosted = instantiate (sampleRate, blockSize);
        ASSERT_NE (hosted, nullptr);
        // Checked first, because double precision is only requested from an instance that reports
        // support for it.
        ASSERT_EQ (hosted->supportsDoublePrecisionProcessing(), true);
        apply (*hosted, typeASetting);
        hosted->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                        : juce::AudioProcessor::singlePrecision);
        hosted->prepareToPlay (sampleRate, blockSize);

        // The raw instance gets the same values, rate and block size, with the parameters set
        // before prepare.
        rawhost::Instance raw;
        for (size_t i = 0; i < typeASetting.size(); ++i)
            raw.setParameter (static_cast<int> (i), typeASetting[i]);
        raw.prepare (sampleRate, blockSize, doublePrecision);

        // Seed 99 gives inputs in [-1.2, 1.2); both sides process the six blocks in step, so any
        // state carried between blocks must agree too.
        juce::Random random (99);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            std::vector<std::vector<Sample>> input (2, std::vector<Sample> (blockSize));

            for (auto& channel : input)
                for (auto& sample : channel)
                    sample = static_cast<Sample> (random.nextDouble() * 2.4 - 1.2);

            // The raw output starts as a copy of the input only so that its size is right.
            auto rawOutput = input;

            if constexpr (std::is_same_v<Sample, double>)
                raw.processDouble (input, rawOutput, 0, blockSize);
            else
                raw.processFloat (input, rawOutput, 0, blockSize);

            juce::AudioBuffer<Sample> buffer (2, blockSize);

            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input[static_cast<size_t> (ch)].data(), blockSize);

            hosted->processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                EXPECT_EQ (std::memcmp (buffer.getReadPointer (ch), rawOutput[static_cast<size_t> (ch)].data(),
                                        sizeof (Sample) * static_cast<size_t> (blockSize)),
                           0)
                    << "block " << block << " channel " << ch;
        }

        hosted->releaseResources();
        raw.suspend();
    }
}

TEST (JuceVstHost, FindsAndNamesThePlugIn)
{
    const auto description = describe();

    EXPECT_EQ (description.name, "Vorlith");
    EXPECT_EQ (description.descriptiveName, "Vorlith");
    EXPECT_EQ (description.manufacturerName, "QUARNET-AUDIO");
    // JUCE's host shows the vendor version 0x10005 with a build number of its own.
    EXPECT_EQ (description.version, "1.0.5.0");
    EXPECT_EQ (description.pluginFormatName, "VST");
    EXPECT_EQ (description.category, "Effect");
    // JUCE's two id fields must both hold the effect's uniqueID.
    EXPECT_EQ (description.uniqueId, 0x5A777078);
    EXPECT_EQ (description.deprecatedUid, 0x5A777078);
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (juce::File (description.fileOrIdentifier), juce::File (VORLITH_VST_LIBRARY));
}

TEST (JuceVstHost, InstanceShowsItsParametersAndBuses)
{
    auto instance = instantiate (44100.0, 512);
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Vorlith");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (instance->getNumPrograms(), 1);
    EXPECT_TRUE (instance->hasEditor());

    const auto& parameters = instance->getParameters();
    // ASSERT stops the loop before it could index past the ten names.
    ASSERT_EQ (parameters.size(), 10);

    for (int i = 0; i < parameters.size(); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (64), parameterNames[i]);
        EXPECT_TRUE (parameters[i]->isAutomatable());
    }
}

TEST (JuceVstHost, ProcessesInSinglePrecisionLikeTheRawHost)
{
    expectSameOutputAsTheRawHost<float> (false);
}

TEST (JuceVstHost, ProcessesInDoublePrecisionLikeTheRawHost)
{
    expectSameOutputAsTheRawHost<double> (true);
}

TEST (JuceVstHost, StateIsRestoredIntoAnotherInstance)
{
    auto source = instantiate (44100.0, 512);
    auto destination = instantiate (44100.0, 512);
    ASSERT_NE (source, nullptr);
    ASSERT_NE (destination, nullptr);

    apply (*source, typeNSetting);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    // JUCE stores the plug-in's own chunk inside its bank: the very block a raw host receives.
    rawhost::Instance raw;
    for (size_t i = 0; i < typeNSetting.size(); ++i)
        raw.setParameter (static_cast<int> (i), typeNSetting[i]);
    // A raw instance with the same values gives the bank chunk (index 0), and that exact byte run
    // must appear inside JUCE's saved state.
    const auto chunk = raw.getChunk (0);
    ASSERT_FALSE (chunk.empty());

    const auto* begin = static_cast<const std::uint8_t*> (saved.getData());
    const auto* end = begin + saved.getSize();
    EXPECT_NE (std::search (begin, end, chunk.begin(), chunk.end()), end);

    destination->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    // The restored values must equal the source's and differ from a fresh instance's, so defaults
    // alone cannot pass the test.
    EXPECT_EQ (valuesOf (*destination), valuesOf (*source));
    EXPECT_NE (valuesOf (*destination), valuesOf (*instantiate (44100.0, 512)));
}
