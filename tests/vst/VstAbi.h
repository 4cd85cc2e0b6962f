/*
 * Declares the VST 2.4 binary interface by layout alone: the function pointer types, the effect
 * record with its field offsets pinned by static_asserts, the pin, rectangle and speaker
 * structures, and the opcode, flag and constant values the tests use. The raw host calls through
 * Effect's pointers and sends these opcodes through its dispatcher, so each field must sit at the
 * byte offset the plug-in writes. A wrong field size or order shifts every later offset, and the
 * asserts turn that into a compile error.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The VST 2.4 binary interface as a 64-bit host sees it, declared from its byte layout so that
// the tests read the plug-in exactly as a host does, independently of the headers the plug-in
// was compiled with.
namespace vstabi
{
    // Declared ahead because the callback types take a pointer to it.
    struct Effect;

    using HostCallback = std::intptr_t (*) (Effect*, std::int32_t opcode, std::int32_t index,
                                            std::intptr_t value, void* ptr, float opt);
    using Dispatcher = std::intptr_t (*) (Effect*, std::int32_t opcode, std::int32_t index,
                                          std::intptr_t value, void* ptr, float opt);
    using ProcessFloat = void (*) (Effect*, float** inputs, float** outputs, std::int32_t frames);
    using ProcessDouble = void (*) (Effect*, double** inputs, double** outputs, std::int32_t frames);
    using SetParameter = void (*) (Effect*, std::int32_t index, float value);
    using GetParameter = float (*) (Effect*, std::int32_t index);
    using EntryPoint = Effect* (*) (HostCallback);

    // On a 64-bit target the leading int32 is padded to 8 bytes, so the four function pointers sit
    // at 8, 16, 24 and 32, and numPrograms starts at 40.
    struct Effect
    {
        std::int32_t magic;
        Dispatcher dispatcher;
        ProcessFloat process;
        SetParameter setParameter;
        GetParameter getParameter;
        std::int32_t numPrograms;
        std::int32_t numParams;
        std::int32_t numInputs;
        std::int32_t numOutputs;
        std::int32_t flags;
        std::intptr_t resvd1;
        std::intptr_t resvd2;
        std::int32_t initialDelay;
        std::int32_t realQualities;
        std::int32_t offQualities;
        float ioRatio;
        void* object;
        void* user;
        std::int32_t uniqueID;
        std::int32_t version;
        ProcessFloat processReplacing;
        ProcessDouble processDoubleReplacing;
        char future[56];
    };

    // From the fields: numPrograms at 40, numParams 44, numInputs 48, numOutputs 52, flags 56,
    // then four bytes of padding put resvd1 at 64.
    static_assert (offsetof (Effect, flags) == 56);
    static_assert (offsetof (Effect, resvd1) == 64);
    // resvd2 at 72, initialDelay 80, realQualities 84, offQualities 88, ioRatio 92, and object
    // already on an 8-byte boundary at 96.
    static_assert (offsetof (Effect, initialDelay) == 80);
    static_assert (offsetof (Effect, ioRatio) == 92);
    static_assert (offsetof (Effect, object) == 96);
    // user at 104, uniqueID 112, version 116, processReplacing 120 and processDoubleReplacing 128;
    // the 56 future bytes end the record at 192.
    static_assert (offsetof (Effect, uniqueID) == 112);
    static_assert (offsetof (Effect, processDoubleReplacing) == 128);
    static_assert (sizeof (Effect) == 192);

    struct PinProperties
    {
        char label[64];
        std::int32_t flags;
        std::int32_t arrangementType;
        char shortLabel[8];
        char future[48];
    };

    // 64 label bytes, two int32 at 64 and 68, 8 short-label bytes from 72 and 48 reserved bytes
    // from 80 make 128.
    static_assert (sizeof (PinProperties) == 128);

    // The editor's rectangle, in the order the interface gives its fields.
    struct Rectangle
    {
        // These are edges, not a size: width is right minus left and height is bottom minus top.
        std::int16_t top;
        std::int16_t left;
        std::int16_t bottom;
        std::int16_t right;
    };

    struct SpeakerProperties
    {
        float azimuth;
        float elevation;
        float radius;
        float reserved;
        char name[64];
        std::int32_t type;
        char future[28];
    };

    // Four floats take 16 bytes, the name runs to 80, the int32 to 84 and the 28 reserved bytes
    // bring it to 112.
    static_assert (sizeof (SpeakerProperties) == 112);

    struct SpeakerArrangement
    {
        std::int32_t type;
        std::int32_t numChannels;
        // Fixed room for eight speakers; numChannels tells how many of them count.
        SpeakerProperties speakers[8];
    };

    // Packs the four characters most significant first, each cast through unsigned char so that
    // high characters do not sign-extend: "abcd" gives 0x61626364. The fifth array element, the
    // terminating null, is ignored.
    constexpr std::int32_t fourCC (const char (&code)[5])
    {
        return static_cast<std::int32_t> ((static_cast<std::uint32_t> (static_cast<unsigned char> (code[0])) << 24)
                                          | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[1])) << 16)
                                          | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[2])) << 8)
                                          | static_cast<std::uint32_t> (static_cast<unsigned char> (code[3])));
    }

    // The numbering has gaps, so each value must stay exactly as given rather than being
    // renumbered.
    enum Opcode : std::int32_t
    {
        effOpen = 0,
        effClose = 1,
        effSetProgram = 2,
        effGetProgram = 3,
        effSetProgramName = 4,
        effGetProgramName = 5,
        effGetParamLabel = 6,
        effGetParamDisplay = 7,
        effGetParamName = 8,
        effSetSampleRate = 10,
        effSetBlockSize = 11,
        effMainsChanged = 12,
        effEditGetRect = 13,
        effEditOpen = 14,
        effEditClose = 15,
        effEditIdle = 19,
        effIdentify = 22,
        effGetChunk = 23,
        effSetChunk = 24,
        effProcessEvents = 25,
        effCanBeAutomated = 26,
        effString2Parameter = 27,
        effGetProgramNameIndexed = 29,
        effGetInputProperties = 33,
        effGetOutputProperties = 34,
        effGetPlugCategory = 35,
        effSetSpeakerArrangement = 42,
        effSetBypass = 44,
        effGetEffectName = 45,
        effGetVendorString = 47,
        effGetProductString = 48,
        effGetVendorVersion = 49,
        effVendorSpecific = 50,
        effCanDo = 51,
        effGetTailSize = 52,
        effKeysRequired = 57,
        effGetVstVersion = 58,
        effGetCurrentMidiProgram = 63,
        effGetSpeakerArrangement = 69,
        effSetTotalSampleToProcess = 73,
        effSetProcessPrecision = 77,
        effGetNumMidiInputChannels = 78,
        effGetNumMidiOutputChannels = 79
    };

    enum HostOpcode : std::int32_t
    {
        // The only host opcodes named here; HostLog answers audioMasterVersion and declines every
        // other opcode with 0.
        audioMasterVersion = 1,
        audioMasterGetTime = 7,
        audioMasterGetCurrentProcessLevel = 23
    };

    // Bits for PinProperties::flags, combined with |.
    enum PinFlags : std::int32_t
    {
        pinIsActive = 1,
        pinIsStereo = 2,
        pinUseSpeaker = 4
    };

    // Bits tested against Effect::flags with &; for example, flags & effFlagsCanDoubleReplacing is
    // nonzero when the record offers double-precision processing.
    enum EffectFlags : std::int32_t
    {
        effFlagsHasEditor = 0x1,
        effFlagsCanReplacing = 0x10,
        effFlagsProgramChunks = 0x20,
        effFlagsIsSynth = 0x100,
        effFlagsNoSoundInStop = 0x200,
        effFlagsCanDoubleReplacing = 0x1000
    };

    // Values for SpeakerArrangement::type; the speaker constants below are for
    // SpeakerProperties::type.
    constexpr std::int32_t speakerArrangementMono = 0;
    constexpr std::int32_t speakerArrangementStereo = 1;

    constexpr std::int32_t speakerLeft = 1;
    constexpr std::int32_t speakerRight = 2;
    constexpr std::int32_t speakerCentre = 3;

    // Passed as the value of effSetProcessPrecision; Instance::prepare picks processPrecision64
    // when double precision is asked for.
    constexpr std::intptr_t processPrecision64 = 1;
    constexpr std::intptr_t processPrecision32 = 0;
}
