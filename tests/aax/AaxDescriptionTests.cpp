/*
 * Checks the AAX description pieces against fixed expectations without a host: the four-character
 * plugin IDs chosen per main-bus layout, the numbered stem-format table and its two-way mapping,
 * which layout pairs the Vorlith processor accepts, and the exact sequence of descriptor calls
 * recorded for a configurable processor. Expected values are written out as literal codes and
 * transcript lines, so a change to ordering or numbering in the description code shows up as a
 * mismatch. The last test changes JUCE's process-wide wrapper type and sets it back before ending.
 */
#include "AaxBusLayoutNegotiation.h"
#include "AaxEffectDescription.h"
#include "AaxPluginIds.h"
#include "AaxStemFormats.h"
#include "AaxTemporaryProcessor.h"
#include "aax/ConfigurableProcessor.h"
#include "aax/RecordingHost.h"
#include "processor/VorlithAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;
    using namespace vorlith::aax;

    // Packs four characters into one int32 with the first in the top byte and the fourth in the
    // bottom byte; each character goes through uint8_t first so that one above 127 is not
    // sign-extended over the higher bytes.
    std::int32_t code (const char (&c)[5])
    {
        return static_cast<std::int32_t> ((static_cast<std::uint32_t> (static_cast<std::uint8_t> (c[0])) << 24)
                                          | (static_cast<std::uint32_t> (static_cast<std::uint8_t> (c[1])) << 16)
                                          | (static_cast<std::uint32_t> (static_cast<std::uint8_t> (c[2])) << 8)
                                          | static_cast<std::uint32_t> (static_cast<std::uint8_t> (c[3])));
    }
}

TEST (AaxPluginIds, AddTheLayoutPositionsInTheAlphabet)
{
    struct Row
    {
        Set in, out;
        const char* native;
        const char* audioSuite;
    };

    // The last two letters follow each layout's place in the stem-format table: mono, first, gives
    // 'b' and stereo 'c', while a disabled input and the unlisted five discrete channels both fall
    // back to 'a'. The second letter is 'c' for native and 'y' for AudioSuite.
    const Row rows[] = {
        { Set::mono(), Set::mono(), "jcbb", "jybb" },
        { Set::stereo(), Set::stereo(), "jccc", "jycc" },
        { Set::disabled(), Set::stereo(), "jcac", "jyac" },
        { Set::mono(), Set::createLCR(), "jcbd", "jybd" },
        { Set::create5point1(), Set::create5point1(), "jchh", "jyhh" },
        { Set::create7point0SDDS(), Set::create7point0(), "jckm", "jykm" },
        { Set::ambisonic (3), Set::quadraphonic(), "jcsf", "jysf" },
        { Set::discreteChannels (5), Set::stereo(), "jcac", "jyac" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.native);
        // The literals are copied into zero-filled five-character arrays because code takes a
        // reference to char[5].
        char native[5] {}, audioSuite[5] {};
        std::copy_n (row.native, 4, native);
        std::copy_n (row.audioSuite, 4, audioSuite);

        EXPECT_EQ (getPluginIdForMainBusConfig (row.in, row.out, false), code (native));
        EXPECT_EQ (getPluginIdForMainBusConfig (row.in, row.out, true), code (audioSuite));
    }
}

TEST (AaxPluginIds, AgreeWithJuceForTheLayoutsVorlithAccepts)
{
    // Only mono-to-mono and stereo-to-stereo are compared, the pairs the negotiation test below
    // accepts; JUCE's own ID routine on the processor is the reference.
    VorlithAudioProcessor processor;

    for (const auto& layout : { Set::mono(), Set::stereo() })
        for (const auto audioSuite : { false, true })
            EXPECT_EQ (getPluginIdForMainBusConfig (layout, layout, audioSuite),
                       processor.getAAXPluginIDForMainBusConfig (layout, layout, audioSuite));
}

TEST (AaxStemFormats, NumberEachLayoutWithItsChannelCount)
{
    const auto& formats = getStemFormats();
    // The checks below rely on mono and stereo being the first two of the eighteen entries.
    ASSERT_EQ (formats.size(), 18u);
    EXPECT_EQ (formats[0].format, 0x1);
    EXPECT_EQ (formats[0].layout, Set::mono());
    EXPECT_EQ (formats[1].format, 0x10002);
    EXPECT_EQ (formats[1].layout, Set::stereo());

    for (size_t i = 0; i < formats.size(); ++i)
    {
        SCOPED_TRACE (formats[i].name);
        // Each format is its table index times 65536 plus its channel count, so stereo at index 1
        // with two channels is 0x10002; both mapping functions must then lead back to the same
        // entry.
        EXPECT_EQ (formats[i].format / 65536, static_cast<int> (i));
        EXPECT_EQ (formats[i].format % 65536, formats[i].layout.size());
        EXPECT_EQ (stemFormatForChannelSet (formats[i].layout), formats[i].format);
        EXPECT_EQ (channelSetForStemFormat (formats[i].format), formats[i].layout);
    }

    EXPECT_EQ (static_cast<std::uint32_t> (stemFormatForChannelSet (Set::disabled())), 0xFF9C0000u);
    // A layout missing from the table maps to the largest int32 value, not to the disabled code.
    EXPECT_EQ (stemFormatForChannelSet (Set::discreteChannels (5)), 0x7FFFFFFF);
    EXPECT_EQ (channelSetForStemFormat (stemFormatNone), Set::disabled());
}

TEST (AaxBusLayoutNegotiation, VorlithAcceptsExactlyMonoThenStereo)
{
    VorlithAudioProcessor processor;
    std::vector<std::pair<StemFormat, StemFormat>> accepted;

    // All 18 × 18 pairs are offered; because inputs are visited in table order, the expected list
    // also fixes mono before stereo.
    for (const auto& in : getStemFormats())
    {
        for (const auto& out : getStemFormats())
        {
            if (const auto layout = negotiateBusesLayout (processor, in.layout, out.layout))
            {
                // An accepted layout must have exactly one input and one output bus.
                EXPECT_EQ (layout->inputBuses.size(), 1);
                EXPECT_EQ (layout->outputBuses.size(), 1);
                accepted.emplace_back (in.format, out.format);
            }
        }
    }

    EXPECT_EQ (accepted, (std::vector<std::pair<StemFormat, StemFormat>> { { 0x1, 0x1 }, { 0x10002, 0x10002 } }));
}

TEST (AaxDescription, DeclaresWhatTheProcessorsBusesMidiAndMetersNeed)
{
    using Options = ConfigurableProcessor::Options;

    struct Case
    {
        const char* name;
        // Options are positional; the cases show the flags as side chain, aux output, meter, MIDI
        // in and MIDI out, in that order.
        Options options;
        std::vector<std::string> effectLines; // after the category
        std::vector<std::string> midiLines; // after the bypass port
        std::string meterField;
        std::vector<std::string> sideChainLines; // after property 309
        std::vector<std::string> auxLines; // before the processing routine
    };

    // The plain case expects private data 8 and 9; a meter replaces field 8 with addMeters, and a
    // side chain replaces field 9 with addSideChainIn plus property 116.
    const Case cases[] = {
        { "plain", {}, {}, {}, "addPrivateData 8 size 8", { "addPrivateData 9 size 8" }, {} },
        { "MIDI in", { false, false, false, true, false }, {}, { "addMidiNode 4 type 0 Vorlith 0xffff" }, "addPrivateData 8 size 8", { "addPrivateData 9 size 8" }, {} },
        { "MIDI out", { false, false, false, false, true }, {}, { "addMidiNode 5 type 1 Vorlith Out 0xffff" }, "addPrivateData 8 size 8", { "addPrivateData 9 size 8" }, {} },
        { "meter", { false, false, true, false, false }, { "addMeterDescription 0x4d657472 Level" }, {}, "addMeters 8 0x4d657472", { "addPrivateData 9 size 8" }, {} },
        { "side chain", { true, false, false, false, false }, {}, {}, "addPrivateData 8 size 8", { "addSideChainIn 9", "addProperty 116 0x1" }, {} },
        { "aux output", { false, true, false, false, false }, {}, {}, "addPrivateData 8 size 8", { "addPrivateData 9 size 8" }, { "addAuxOutputStem 0x10002 Aux" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ConfigurableProcessor processor (c.options);
        recording::Transcript transcript;
        recording::EffectDescriptor descriptor (transcript);

        describeEffect (descriptor, processor);

        // The lines every case shares are fixed, with each case's own lines spliced in at the
        // places the Case field comments name.
        std::vector<std::string> expected { "addName Vorlith", "addName Conf", "addName vorlith", "addCategory 512" };
        expected.insert (expected.end(), c.effectLines.begin(), c.effectLines.end());
        expected.insert (expected.end(), { "addProcPtr 1", "addProcPtr 0", "newComponentDescriptor", "addAudioIn 0",
                                           "addAudioOut 1", "addAudioBufferLength 2", "addDataInPort 3 size 4 type 1" });
        expected.insert (expected.end(), c.midiLines.begin(), c.midiLines.end());
        expected.insert (expected.end(), { "addPrivateData 6 size 8", "addPrivateData 7 size 4", c.meterField,
                                           "newPropertyMap", "addProperty 11 0x4d616e75", "addProperty 12 0x5a777078",
                                           "addProperty 60 0x1", "addProperty 51 0x10002", "addProperty 52 0x10002",
                                           "addProperty 151 0x1", "addProperty 13 0x6a636363", "addProperty 14 0x6a796363",
                                           "addProperty 304 0x1", "addProperty 309 0x1" });
        expected.insert (expected.end(), c.sideChainLines.begin(), c.sideChainLines.end());
        expected.insert (expected.end(), c.auxLines.begin(), c.auxLines.end());
        expected.insert (expected.end(), { "addProcessProcNative", "addComponent" });

        EXPECT_EQ (transcript.lines, expected);
    }
}

TEST (AaxTemporaryProcessor, IsTheAaxWrappersAndLeavesTheNextPluginUndefined)
{
    {
        // Making the temporary processor sets JUCE's process-wide loaded-as value to AAX.
        const auto processor = createAaxProcessor();
        ASSERT_NE (dynamic_cast<VorlithAudioProcessor*> (processor.get()), nullptr);
        EXPECT_EQ (processor->wrapperType, juce::AudioProcessor::wrapperType_AAX);
        EXPECT_EQ (juce::PluginHostType::getPluginLoadedAs(), juce::AudioProcessor::wrapperType_AAX);

        // A processor built afterwards must not inherit the AAX wrapper type.
        const ConfigurableProcessor next ({});
        EXPECT_EQ (next.wrapperType, juce::AudioProcessor::wrapperType_Undefined);
    }

    // The process-wide value is set back by hand so later tests in the same binary do not see the
    // plugin as loaded in AAX.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
}
