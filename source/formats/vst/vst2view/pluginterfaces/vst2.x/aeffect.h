#pragma once

// JUCE's VST wrapper reads the VST 2.4 interface through this file. Debian's fst headers leave
// some of the interface's numbers unknown (they give them placeholder values above 100000) and
// lay out three records differently from the interface. Those names are moved aside here and
// declared again with the interface's numbers and layouts; everything else is Debian's.
//
// JUCE includes this file inside its own namespace, so it includes nothing but Debian's header.

#define FST2VST 1

#define AEffect                      FstEffectRecord
#define AEffectDispatcherProc        FstDispatcherProc
#define AEffectProcessProc           FstProcessProc
#define AEffectProcessDoubleProc     FstProcessDoubleProc
#define AEffectSetParameterProc      FstSetParameterProc
#define AEffectGetParameterProc      FstGetParameterProc
#define audioMasterCallback          FstHostCallback
#define VstTimeInfo                  FstTimeInfo
#define VstSpeakerArrangement        FstSpeakerArrangement
#define effKeysRequired              fstUnnumbered_effKeysRequired
#define effGetNumMidiInputChannels   fstUnnumbered_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels  fstUnnumbered_effGetNumMidiOutputChannels
#define effSetBypass                 fstUnnumbered_effSetBypass
#define effGetTailSize               fstUnnumbered_effGetTailSize
#define audioMasterIOChanged         fstUnnumbered_audioMasterIOChanged
#define audioMasterVendorSpecific    fstUnnumbered_audioMasterVendorSpecific
#define audioMasterUpdateDisplay     fstUnnumbered_audioMasterUpdateDisplay
#define kVstPinIsActive              fstUnnumbered_kVstPinIsActive
#define kVstPinIsStereo              fstUnnumbered_kVstPinIsStereo
#define kVstPinUseSpeaker            fstUnnumbered_kVstPinUseSpeaker

#include <pluginterfaces/vst2.x/fst.h>

#undef AEffect
#undef AEffectDispatcherProc
#undef AEffectProcessProc
#undef AEffectProcessDoubleProc
#undef AEffectSetParameterProc
#undef AEffectGetParameterProc
#undef audioMasterCallback
#undef VstTimeInfo
#undef VstSpeakerArrangement
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef effSetBypass
#undef effGetTailSize
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker

// Dispatcher opcodes that Debian's header leaves unnumbered.
constexpr t_fstPluginOpcode effKeysRequired             = static_cast<t_fstPluginOpcode> (57);
constexpr t_fstPluginOpcode effGetNumMidiInputChannels  = static_cast<t_fstPluginOpcode> (78);
constexpr t_fstPluginOpcode effGetNumMidiOutputChannels = static_cast<t_fstPluginOpcode> (79);
constexpr t_fstPluginOpcode effSetBypass                = static_cast<t_fstPluginOpcode> (44);
constexpr t_fstPluginOpcode effGetTailSize              = static_cast<t_fstPluginOpcode> (52);

// Host callback opcodes the wrapper sends that Debian's header leaves unnumbered.
constexpr t_fstHostOpcode audioMasterIOChanged      = static_cast<t_fstHostOpcode> (13);
constexpr t_fstHostOpcode audioMasterVendorSpecific = static_cast<t_fstHostOpcode> (35);
constexpr t_fstHostOpcode audioMasterUpdateDisplay  = static_cast<t_fstHostOpcode> (42);

// Pin property flags, which Debian's header sets to 0.
constexpr int kVstPinIsActive   = 1 << 0;
constexpr int kVstPinIsStereo   = 1 << 1;
constexpr int kVstPinUseSpeaker = 1 << 2;

struct AEffect;

typedef VstIntPtr (*AEffectDispatcherProc) (AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
typedef void (*AEffectProcessProc) (AEffect*, float** inputs, float** outputs, VstInt32 frames);
typedef void (*AEffectProcessDoubleProc) (AEffect*, double** inputs, double** outputs, VstInt32 frames);
typedef void (*AEffectSetParameterProc) (AEffect*, VstInt32 index, float value);
typedef float (*AEffectGetParameterProc) (AEffect*, VstInt32 index);
typedef AEffectDispatcherProc audioMasterCallback;

// The effect record with its 32-bit flags and the 56 reserved bytes at its end, which the
// wrapper zeroes with the rest of the record.
struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    char future[56];
};

// The host's transport record: its SMPTE fields come before the flags, and it ends after them.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
};

// A speaker arrangement has room for eight speakers.
struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert (sizeof (void*) != 8 || sizeof (AEffect) == 192, "the effect record is 192 bytes");
static_assert (sizeof (void*) != 8 || __builtin_offsetof (AEffect, uniqueID) == 112, "uniqueID at 112");
static_assert (sizeof (VstTimeInfo) == 88, "the transport record is 88 bytes");
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "eight speakers");
