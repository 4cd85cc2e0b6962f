/*
 * Runs a separate host program once for the whole suite against the built bundle, with fixed
 * parameter settings, and checks the files it leaves in a temporary folder. Those files hold the
 * plug-in description, the processed audio, and the parameter values before and after a state
 * restore. Audio passes both ways as raw 32-bit floats, one whole channel after the other.
 * Expected results come from ReferenceProcessor with the same settings the host is given on its
 * command line.
 */
#include "ReferenceProcessor.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // Splits each non-empty line at its first '=', so a value may itself contain '='. A later line
    // with the same key replaces the earlier one.
    juce::StringPairArray readPairs (const juce::File& file)
    {
        juce::StringPairArray pairs;

        for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
            if (line.isNotEmpty())
                pairs.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));

        return pairs;
    }

    void writeAudio (const std::vector<std::vector<float>>& audio, const juce::File& file)
    {
        juce::MemoryOutputStream out;

        // Channels are written one after the other, not interleaved. Two channels of 512 samples,
        // for example, make 4096 bytes.
        for (const auto& channel : audio)
            out.write (channel.data(), channel.size() * sizeof (float));

        file.replaceWithData (out.getData(), out.getDataSize());
    }

    std::vector<std::vector<float>> readAudio (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        const auto* samples = static_cast<const float*> (data.getData());
        // Assumes two channels of equal length. A 4096-byte file gives 512 samples per channel,
        // and integer division drops any bytes left over.
        const auto numSamples = data.getSize() / (2 * sizeof (float));
        return { std::vector<float> (samples, samples + numSamples),
                 std::vector<float> (samples + numSamples, samples + 2 * numSamples) };
    }

    class JuceVst3Host : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // Climbs three directories from the library file to reach the folder that is passed to
            // the host as the bundle.
            const auto bundle = juce::File (VORLITH_VST3_LIBRARY).getParentDirectory().getParentDirectory().getParentDirectory();
            // The temporary file is used only for its unique name, and a directory is created in
            // its place.
            folder = std::make_unique<juce::TemporaryFile>();
            folder->getFile().createDirectory();
            input = ReferenceProcessor::testSignal (blockSize);
            writeAudio (input, folder->getFile().getChildFile ("input.raw"));

            juce::ChildProcess host;
            // These command-line values must match settings() below, or every comparison with the
            // reference fails.
            ASSERT_TRUE (host.start (juce::StringArray { VORLITH_JUCE_VST3_HOST, bundle.getFullPathName(),
                                                         folder->getFile().getChildFile ("input.raw").getFullPathName(),
                                                         folder->getFile().getFullPathName(),
                                                         "Attack=0.75", "Type A=1", "Normal=0", "Invert L=1" }));
            // Reading all of the output waits for the host to finish before the exit code is read.
            // The log is printed if the exit code is not 0.
            const auto log = host.readAllProcessOutput();
            // The code is kept so that each later test can stop at once when the host has failed.
            hostExitCode = static_cast<int> (host.getExitCode());
            EXPECT_EQ (hostExitCode, 0) << log;
        }

        static void TearDownTestSuite()
        {
            // Removes the folder and every file the host wrote into it.
            folder->getFile().deleteRecursively();
            folder.reset();
        }

        static juce::File file (const char* name) { return folder->getFile().getChildFile (name); }

        static ReferenceProcessor::Settings settings()
        {
            ReferenceProcessor::Settings s;
            s.output = 0.75f;
            s.typeA = true;
            s.normal = false;
            s.invertL = true;
            return s;
        }

        static inline std::unique_ptr<juce::TemporaryFile> folder;
        static inline std::vector<std::vector<float>> input;
        static inline int hostExitCode = -1;
    };
}

TEST_F (JuceVst3Host, FindsThePluginWithItsIdentity)
{
    const auto description = readPairs (file ("description.txt"));
    // The host is expected to find exactly one plug-in in the bundle.
    EXPECT_EQ (description["count"], "1");
    EXPECT_EQ (description["name"], "Vorlith");
    EXPECT_EQ (description["manufacturer"], "QUARNET-AUDIO");
    EXPECT_EQ (description["version"], "1.0.5");
    EXPECT_EQ (description["category"], "Fx");
    EXPECT_EQ (description["format"], "VST3");
    EXPECT_EQ (description["isInstrument"], "0");
    EXPECT_EQ (description["inputs"], "2");
    EXPECT_EQ (description["outputs"], "2");
}

TEST_F (JuceVst3Host, ProcessesAudioAsTheProcessorDoes)
{
    ASSERT_EQ (hostExitCode, 0);
    // Sample-exact equality with the processor driven directly under the same settings.
    EXPECT_EQ (readAudio (file ("output.raw")), ReferenceProcessor::process (input, sampleRate, settings()));
}

TEST_F (JuceVst3Host, RestoresASavedState)
{
    ASSERT_EQ (hostExitCode, 0);
    const auto saved = readPairs (file ("parameters.txt"));
    const auto restored = readPairs (file ("restored-parameters.txt"));

    // The host writes values with six decimals, so 0.75 appears as 0.750000.
    EXPECT_EQ (saved["Attack"], "0.750000");
    EXPECT_EQ (saved["Invert L"], "1.000000");
    EXPECT_EQ (saved["Bypass"], "0.000000");
    EXPECT_EQ (restored["Bypass"], saved["Bypass"]);

    // The processor's own values come back as the processor itself restores them.
    VorlithAudioProcessor reference;
    // Loads a reference processor from the same settings, so each restored value can be set
    // against what the processor itself reports.
    const auto block = ReferenceProcessor::stateBlock (settings());
    reference.setStateInformation (block.data(), static_cast<int> (block.size()));

    for (auto* parameter : reference.getParameters())
        EXPECT_EQ (restored[parameter->getName (100)], juce::String (parameter->getValue(), 6)) << parameter->getName (100);

    // Audio after the restore must equal the same reference output as before it.
    EXPECT_EQ (readAudio (file ("restored-output.raw")), ReferenceProcessor::process (input, sampleRate, settings()));
}
