/*
 * Checks the instance's opcode dispatcher answer by answer, from fixed return values and strings
 * to vendor-specific requests, parameter opcodes, programs, pins, speaker arrangements and
 * precision changes. Buffers are filled with the untouched sentinel before each request, so a test
 * can tell how many bytes an answer wrote and that a refused request wrote none. Answers that
 * depend on parameters are compared with the same JUCE parameter calls on a reference processor
 * rather than fixed texts. The speaker arrangement and precision tests also follow state across
 * calls: what an accepted set changes, what a refused one keeps, and when precision may change.
 */
#include "vst/ParameterSettings.h"
#include "vst/Vst3ComponentId.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace vstabi;

namespace
{
    // Sentinel byte; any buffer byte still equal to it after a request was not written.
    constexpr char untouched = '\x7f';

    // An opcode and the value its dispatch must return when sent with no further arguments.
    struct Answer
    {
        std::int32_t opcode;
        std::intptr_t expected;
    };

    // Every request whose answer needs nothing from the host but the opcode.
    constexpr Answer fixedAnswers[] = {
        { effIdentify, 0x4E764566 },
        { effGetPlugCategory, 1 },
        { effGetVendorVersion, 65541 },
        { effGetVstVersion, 2400 },
        { effGetTailSize, 0 },
        { effKeysRequired, 0 },
        { effGetCurrentMidiProgram, -1 },
        { effGetNumMidiInputChannels, 0 },
        { effGetNumMidiOutputChannels, 0 },
        { effGetProgram, 0 },
        { effProcessEvents, 0 },
        { effSetBypass, 1 },
    };

    // Opcodes this plug-in does not handle, including every one above the last it knows.
    constexpr std::int32_t unhandledOpcodes[] = {
        9, 16, 17, 18, 20, 21, 28, 30, 31, 32, 36, 37, 38, 39, 40, 41, 43, 46, 53, 54, 55, 56,
        59, 60, 61, 62, 64, 65, 66, 67, 68, 70, 71, 72, 74, 75, 76, 80, 81, 100, 255, 4096, -1
    };

    // Fills 256 bytes with the sentinel, dispatches opcode into them, and checks the answer, that
    // byte expectedBytes - 1 is the terminating zero and that nothing from expectedBytes on was
    // written. For a seven-character string expectedBytes is 8: bytes 0 to 6 hold the text, byte 7
    // the zero and bytes 8 to 255 the sentinel. expectedBytes must be at least 1, and the returned
    // string ends at the first zero.
    std::string writtenString (rawhost::Instance& instance, std::int32_t opcode,
                               std::intptr_t expectedAnswer, size_t expectedBytes)
    {
        std::array<char, 256> buffer;
        buffer.fill (untouched);

        EXPECT_EQ (instance.dispatch (opcode, 0, 0, buffer.data()), expectedAnswer);

        for (size_t i = expectedBytes; i < buffer.size(); ++i)
            EXPECT_EQ (buffer[i], untouched) << "byte " << i << " of opcode " << opcode;

        EXPECT_EQ (buffer[expectedBytes - 1], '\0');
        return buffer.data();
    }
}

TEST (VstDispatcher, FixedAnswers)
{
    rawhost::Instance instance;

    for (const auto& row : fixedAnswers)
        EXPECT_EQ (instance.dispatch (row.opcode), row.expected) << "opcode " << row.opcode;

    // Each unhandled opcode must answer 0.
    for (auto opcode : unhandledOpcodes)
        EXPECT_EQ (instance.dispatch (opcode), 0) << "opcode " << opcode;

    // This opcode echoes value back, so 123456 comes back as 123456.
    EXPECT_EQ (instance.dispatch (effSetTotalSampleToProcess, 0, 123456), 123456);
}

TEST (VstDispatcher, NamesAndVendorAreZeroTerminatedUtf8)
{
    rawhost::Instance instance;

    // The byte counts include the terminator: 8 for a seven-character name and 14 for a
    // thirteen-character vendor string.
    EXPECT_EQ (writtenString (instance, effGetEffectName, 1, 8), "Vorlith");
    EXPECT_EQ (writtenString (instance, effGetProductString, 1, 8), "Vorlith");
    EXPECT_EQ (writtenString (instance, effGetVendorString, 1, 14), "QUARNET-AUDIO");
}

TEST (VstDispatcher, CanDoAnswers)
{
    struct Row
    {
        const char* text;
        std::intptr_t expected;
    };

    // Matching is exact and case-sensitive: changed case, a trailing space, an empty text or an
    // unknown name answer 0, while known texts answer 1, -1 or the special value below.
    const Row rows[] = {
        { "receiveVstEvents", -1 },
        { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "supportsViewDpiScaling", 1 },
        { "bypass", 1 },
        { "openCloseAnyThread", -1 },
        { "MPE", 0 },
        { "hasCockosExtensions", -1091633152 }, // 0xBEEF0000 read as a signed 32-bit value
        { "Bypass", 0 },
        { "BYPASS", 0 },
        { "bypass ", 0 },
        { "mpe", 0 },
        { "", 0 },
        { "hasCockosViewAsConfig", 0 },
        { "sizeWindow", 0 },
        { "midiProgramNames", 0 },
    };

    rawhost::Instance instance;

    for (const auto& row : rows)
    {
        // Copied into a std::string so dispatch gets a non-const char pointer.
        std::string text (row.text);
        EXPECT_EQ (instance.dispatch (effCanDo, 0, 0, text.data()), row.expected) << '"' << row.text << '"';
    }
}

TEST (VstDispatcher, CompatibleIdIsTheVst3ComponentClassId)
{
    // On Linux the VST3 SDK keeps class IDs in the order of their text form.
    const std::array<std::uint8_t, 16> expected { 0x56, 0x53, 0x54, 0x5A, 0x77, 0x70, 0x78, 0x76,
                                                  0x6F, 0x72, 0x6C, 0x69, 0x74, 0x68, 0x00, 0x00 };

    rawhost::Instance instance;

    // Both index spellings must answer 1 and write exactly 16 bytes, leaving the four spare bytes
    // of the 20-byte buffer at 0xEE.
    for (auto index : { fourCC ("stCA"), fourCC ("stCa") })
    {
        std::array<std::uint8_t, 20> buffer;
        buffer.fill (0xEE);

        EXPECT_EQ (instance.dispatch (effVendorSpecific, index, fourCC ("FUID"), buffer.data()), 1);
        EXPECT_EQ (std::memcmp (buffer.data(), expected.data(), expected.size()), 0);

        for (size_t i = 16; i < buffer.size(); ++i)
            EXPECT_EQ (buffer[i], 0xEE);
    }

    // The same bytes must come from vst3ComponentClassId, tying this answer to the VST3
    // component's ID.
    EXPECT_EQ (vst3ComponentClassId(), expected);
}

TEST (VstDispatcher, VendorSpecificRequestsThatAreNotAnsweredWriteNothing)
{
    struct Row
    {
        std::int32_t index;
        std::intptr_t value;
        bool withBuffer;
    };

    // Each row differs from an answered request in one way: no buffer, an index or value off by
    // one letter, value 0, indices 0, 6 and 8 beside 7, or index 7 with a parameter index outside
    // 0..9. Each must answer 0 and leave the buffer untouched.
    const Row rows[] = {
        { fourCC ("stCA"), fourCC ("FUID"), false },
        { fourCC ("stCa"), fourCC ("FUID"), false },
        { fourCC ("stCB"), fourCC ("FUID"), true },
        { fourCC ("STCA"), fourCC ("FUID"), true },
        { fourCC ("stCA"), fourCC ("FUIE"), true },
        { fourCC ("stCA"), 0, true },
        { 0, 0, true },
        { 6, 0, true },
        { 8, 0, true },
        { 7, 0, false },
        { 7, 10, true },
        { 7, -1, true },
        { 7, 1000, true },
    };

    rawhost::Instance instance;

    for (const auto& row : rows)
    {
        std::array<char, 64> buffer;
        buffer.fill (untouched);

        EXPECT_EQ (instance.dispatch (effVendorSpecific, row.index, row.value,
                                      row.withBuffer ? buffer.data() : nullptr),
                   0)
            << "index " << row.index << " value " << row.value;

        for (auto c : buffer)
            EXPECT_EQ (c, untouched);
    }
}

TEST (VstDispatcher, DisplayScaleIsAccepted)
{
    rawhost::Instance instance;

    // The scale travels in the float argument; setting it repeatedly, including back to 1.0, must
    // answer 1 each time.
    for (float scale : { 1.0f, 1.5f, 2.0f, 1.0f })
        EXPECT_EQ (instance.dispatch (effVendorSpecific, fourCC ("PreS"), fourCC ("AeCs"), nullptr, scale), 1);
}

// Index 7 with the parameter index in value and a normalised value in the float argument asks for
// that value's text; it answers 0xBEEF and must write getText (value, 1024) plus its terminator.
TEST (VstDispatcher, ParameterTextForAnyValue)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    const auto& parameters = reference.getParameters();

    for (int index = 0; index < 10; ++index)
    {
        for (float value : { 0.0f, 0.1f, 0.4999f, 0.5f, 0.75f, 1.0f })
        {
            std::array<char, 1100> buffer;
            buffer.fill (untouched);

            const auto expected = parameters[index]->getText (value, 1024);

            EXPECT_EQ (instance.dispatch (effVendorSpecific, 7, index, buffer.data(), value), 0xBEEF);
            EXPECT_STREQ (buffer.data(), expected.toRawUTF8()) << "parameter " << index << " at " << value;
            // With N text bytes, byte N is the terminator and byte N + 1 must still be the
            // sentinel, so nothing beyond the terminator is written.
            EXPECT_EQ (buffer[expected.getNumBytesAsUTF8() + 1], untouched);
        }
    }
}

TEST (VstDispatcher, ParameterOpcodesAnswerForTheProcessorsParameters)
{
    rawhost::Instance instance;
    VorlithAudioProcessor reference;
    const auto& parameters = reference.getParameters();

    // Dispatches a text opcode into a sentinel-filled buffer, requires the answer 0 and returns
    // the text up to the first zero.
    auto textOf = [&] (std::int32_t opcode, int index) {
        std::array<char, 64> buffer;
        buffer.fill (untouched);
        EXPECT_EQ (instance.dispatch (opcode, index, 0, buffer.data()), 0);
        return std::string (buffer.data());
    };

    for (const auto& setting : parameterSettings)
    {
        applyTo (instance, setting);
        applyTo (reference, setting);

        for (int index = 0; index < 10; ++index)
        {
            auto* parameter = parameters[index];

            // For every setting and parameter the instance must agree with the reference: value,
            // name limited to 32 characters, label, current text cut to its first 24 characters,
            // and automatable.
            EXPECT_EQ (instance.getParameter (index), parameter->getValue());
            EXPECT_EQ (textOf (effGetParamName, index), parameter->getName (32).toStdString());
            EXPECT_EQ (textOf (effGetParamLabel, index), parameter->getLabel().toStdString());
            EXPECT_EQ (textOf (effGetParamDisplay, index),
                       parameter->getCurrentValueAsText().substring (0, 24).toStdString());
            EXPECT_EQ (instance.dispatch (effCanBeAutomated, index), 1);
        }
    }

    for (int index = 0; index < 10; ++index)
    {
        // Parsing goes through the parameter's own getValueForText, so "0.25" need not become the
        // normalised value 0.25, and the request answers 1.
        std::string text ("0.25");
        EXPECT_EQ (instance.dispatch (effString2Parameter, index, 0, text.data()), 1);
        EXPECT_EQ (instance.getParameter (index),
                   parameters[index]->getValueForText ("0.25"))
            << "parameter " << index;
    }
}

TEST (VstDispatcher, TheSingleProgram)
{
    rawhost::Instance instance;
    std::array<char, 64> buffer;

    buffer.fill (untouched);
    // There is one program: index 0 has an empty name and answers 1 when asked by index.
    EXPECT_EQ (instance.dispatch (effGetProgramName, 0, 0, buffer.data()), 0);
    EXPECT_STREQ (buffer.data(), "");

    buffer.fill (untouched);
    EXPECT_EQ (instance.dispatch (effGetProgramNameIndexed, 0, 0, buffer.data()), 1);
    EXPECT_STREQ (buffer.data(), "");

    buffer.fill (untouched);
    // Index 1 has no program, so the answer is 0 and the buffer is not written.
    EXPECT_EQ (instance.dispatch (effGetProgramNameIndexed, 1, 0, buffer.data()), 0);
    EXPECT_EQ (buffer[0], untouched);

    std::string name ("renamed");
    EXPECT_EQ (instance.dispatch (effSetProgramName, 0, 0, name.data()), 0);

    // Any program number, including negative and out-of-range ones, answers 0 and leaves program 0
    // current.
    for (std::intptr_t program : { 1, 5, -1, 0 })
    {
        EXPECT_EQ (instance.dispatch (effSetProgram, 0, program), 0);
        EXPECT_EQ (instance.dispatch (effGetProgram), 0);
    }
}

TEST (VstDispatcher, PinsFollowTheStereoBuses)
{
    rawhost::Instance instance;

    struct Row
    {
        std::int32_t opcode;
        std::int32_t index;
        const char* label;
        std::int32_t flags;
    };

    // The left pin of each pair is marked as the first of a stereo pair.
    const Row rows[] = {
        { effGetInputProperties, 0, "Input L", pinIsActive | pinIsStereo | pinUseSpeaker },
        { effGetInputProperties, 1, "Input R", pinIsActive | pinUseSpeaker },
        { effGetOutputProperties, 0, "Output L", pinIsActive | pinIsStereo | pinUseSpeaker },
        { effGetOutputProperties, 1, "Output R", pinIsActive | pinUseSpeaker },
    };

    // Input and output pins 0 and 1 are the two stereo channels, with label and short label the
    // same text and a stereo arrangement type.
    for (const auto& row : rows)
    {
        PinProperties pin {};
        EXPECT_EQ (instance.dispatch (row.opcode, row.index, 0, &pin), 1);
        EXPECT_STREQ (pin.label, row.label);
        EXPECT_STREQ (pin.shortLabel, row.label);
        EXPECT_EQ (pin.flags, row.flags) << row.label;
        EXPECT_EQ (pin.arrangementType, speakerArrangementStereo);
    }

    for (auto opcode : { effGetInputProperties, effGetOutputProperties })
    {
        // Indices 2, 64 and -1 answer 0.
        for (std::int32_t index : { 2, 64, -1 })
        {
            PinProperties pin {};
            EXPECT_EQ (instance.dispatch (opcode, index, 0, &pin), 0);
        }
    }
}

TEST (VstDispatcher, SpeakerArrangementsFollowTheBusLayoutRule)
{
    rawhost::Instance instance;

    auto arrangement = [] (std::int32_t type, std::int32_t channels) {
        SpeakerArrangement result {};
        result.type = type;
        result.numChannels = channels;
        return result;
    };

    // effGetSpeakerArrangement takes the address of the input pointer in value and of the output
    // pointer in ptr and sets both; input and output channel counts must match.
    auto currentTypes = [&] {
        SpeakerArrangement* in = nullptr;
        SpeakerArrangement* out = nullptr;
        EXPECT_EQ (instance.dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&in), &out), 1);
        EXPECT_EQ (in->numChannels, out->numChannels);
        return std::make_pair (in->type, out->type);
    };

    EXPECT_EQ (currentTypes(), std::make_pair (speakerArrangementStereo, speakerArrangementStereo));

    auto mono = arrangement (speakerArrangementMono, 1);
    auto stereo = arrangement (speakerArrangementStereo, 2);
    auto monoAgain = arrangement (speakerArrangementMono, 1);

    // Mono in and mono out agree, so the set answers 1 and both sides become mono.
    EXPECT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&mono), &monoAgain), 1);
    EXPECT_EQ (currentTypes(), std::make_pair (speakerArrangementMono, speakerArrangementMono));

    // Mixed mono and stereo are refused in either order, and the layout stays mono.
    EXPECT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&mono), &stereo), 0);
    EXPECT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&stereo), &mono), 0);
    EXPECT_EQ (currentTypes(), std::make_pair (speakerArrangementMono, speakerArrangementMono));

    // A stereo type claiming one channel is refused even though the output side is a proper stereo
    // arrangement.
    auto inconsistent = arrangement (speakerArrangementStereo, 1);
    EXPECT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&inconsistent),
                                  &stereo),
               0);

    auto stereoIn = arrangement (speakerArrangementStereo, 2);
    EXPECT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&stereoIn), &stereo), 1);
    EXPECT_EQ (currentTypes(), std::make_pair (speakerArrangementStereo, speakerArrangementStereo));
}

// Each accepted layout must read back with the interface's speaker numbers in both directions, and
// pin properties must report its type; ending on mono after stereo checks that the layout also
// changes back.
TEST (VstDispatcher, SpeakerArrangementsCarryTheInterfacesNumbers)
{
    struct Row
    {
        std::int32_t type;
        std::vector<std::int32_t> speakers;
    };

    // JUCE's mono bus is a single centre speaker.
    const Row rows[] = {
        { speakerArrangementMono, { speakerCentre } },
        { speakerArrangementStereo, { speakerLeft, speakerRight } },
        { speakerArrangementMono, { speakerCentre } },
    };

    rawhost::Instance instance;

    for (const auto& row : rows)
    {
        SpeakerArrangement requested {};
        requested.type = row.type;
        requested.numChannels = static_cast<std::int32_t> (row.speakers.size());

        for (size_t i = 0; i < row.speakers.size(); ++i)
            requested.speakers[i].type = row.speakers[i];

        // The output side copies the input request, since a set is accepted only when both sides
        // agree.
        auto requestedOut = requested;
        ASSERT_EQ (instance.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&requested),
                                      &requestedOut),
                   1);

        SpeakerArrangement* in = nullptr;
        SpeakerArrangement* out = nullptr;
        ASSERT_EQ (instance.dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&in), &out), 1);

        for (const auto* reported : { in, out })
        {
            EXPECT_EQ (reported->type, row.type);
            ASSERT_EQ (reported->numChannels, static_cast<std::int32_t> (row.speakers.size()));

            for (size_t i = 0; i < row.speakers.size(); ++i)
                EXPECT_EQ (reported->speakers[i].type, row.speakers[i]) << "arrangement " << row.type << " speaker " << i;
        }

        for (auto opcode : { effGetInputProperties, effGetOutputProperties })
        {
            PinProperties pin {};
            ASSERT_EQ (instance.dispatch (opcode, 0, 0, &pin), 1);
            EXPECT_EQ (pin.arrangementType, row.type);
        }
    }
}

TEST (VstDispatcher, PrecisionCanOnlyChangeWhileSuspended)
{
    rawhost::Instance instance;

    // Precision may change freely before prepare.
    EXPECT_EQ (instance.dispatch (effSetProcessPrecision, 0, processPrecision64), 1);
    EXPECT_EQ (instance.dispatch (effSetProcessPrecision, 0, processPrecision32), 1);

    instance.prepare (48000.0, 256, false);
    // While prepared a change is refused with 0; after suspend it is accepted again.
    EXPECT_EQ (instance.dispatch (effSetProcessPrecision, 0, processPrecision64), 0);

    instance.suspend();
    EXPECT_EQ (instance.dispatch (effSetProcessPrecision, 0, processPrecision64), 1);
}
