/*
 * Lets JUCE's VST wrapper compile against Debian's fst header while seeing the VST 2.4 interface's
 * own numbers and record layouts. It works in three steps whose order matters: each name to be
 * replaced is #defined to an fst-side spelling, the fst header is included so its declarations
 * land under those spellings, and then the macros are undone and the real names declared again. A
 * name added to this set needs all three parts; without its #define or its #undef, the new
 * declaration clashes with fst's, and without the declaration the name is left undeclared. The
 * assertions at the end hold the corrected layouts to their sizes.
 */
#pragma once

// JUCE's VST wrapper reads the VST 2.4 interface through this file. Debian's fst headers leave
// some of the interface's numbers unknown (they give them placeholder values above 100000) and
// lay out three records differently from the interface. Those names are moved aside here and
// declared again with the interface's numbers and layouts; everything else is Debian's.
//
// JUCE includes this file inside its own namespace, so it includes nothing but Debian's header.

#define FST2VST 1

// Only the spelling changes here: fst still declares these types and values, but under the names
// on the right, so they stay out of the way of the declarations below.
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
#define kSpeakerArrStereoSurround    fstUnnumbered_kSpeakerArrStereoSurround
#define kSpeakerArrStereoCenter      fstUnnumbered_kSpeakerArrStereoCenter
#define kSpeakerArrStereoSide        fstUnnumbered_kSpeakerArrStereoSide
#define kSpeakerArrStereoCLfe        fstUnnumbered_kSpeakerArrStereoCLfe
#define kSpeakerArr30Cine            fstUnnumbered_kSpeakerArr30Cine
#define kSpeakerArr30Music           fstUnnumbered_kSpeakerArr30Music
#define kSpeakerArr31Cine            fstUnnumbered_kSpeakerArr31Cine
#define kSpeakerArr31Music           fstUnnumbered_kSpeakerArr31Music
#define kSpeakerArr40Cine            fstUnnumbered_kSpeakerArr40Cine
#define kSpeakerArr40Music           fstUnnumbered_kSpeakerArr40Music
#define kSpeakerArr41Cine            fstUnnumbered_kSpeakerArr41Cine
#define kSpeakerArr41Music           fstUnnumbered_kSpeakerArr41Music
#define kSpeakerArr50                fstUnnumbered_kSpeakerArr50
#define kSpeakerArr51                fstUnnumbered_kSpeakerArr51
#define kSpeakerArr60Cine            fstUnnumbered_kSpeakerArr60Cine
#define kSpeakerArr60Music           fstUnnumbered_kSpeakerArr60Music
#define kSpeakerArr61Cine            fstUnnumbered_kSpeakerArr61Cine
#define kSpeakerArr61Music           fstUnnumbered_kSpeakerArr61Music
#define kSpeakerArr70Cine            fstUnnumbered_kSpeakerArr70Cine
#define kSpeakerArr70Music           fstUnnumbered_kSpeakerArr70Music
#define kSpeakerArr71Cine            fstUnnumbered_kSpeakerArr71Cine
#define kSpeakerArr71Music           fstUnnumbered_kSpeakerArr71Music
#define kSpeakerArr80Cine            fstUnnumbered_kSpeakerArr80Cine
#define kSpeakerArr80Music           fstUnnumbered_kSpeakerArr80Music
#define kSpeakerArr81Cine            fstUnnumbered_kSpeakerArr81Cine
#define kSpeakerArr81Music           fstUnnumbered_kSpeakerArr81Music
#define kSpeakerC                    fstUnnumbered_kSpeakerC
#define kSpeakerLfe                  fstUnnumbered_kSpeakerLfe
#define kSpeakerLs                   fstUnnumbered_kSpeakerLs
#define kSpeakerRs                   fstUnnumbered_kSpeakerRs
#define kSpeakerLc                   fstUnnumbered_kSpeakerLc
#define kSpeakerRc                   fstUnnumbered_kSpeakerRc
#define kSpeakerS                    fstUnnumbered_kSpeakerS
#define kSpeakerSl                   fstUnnumbered_kSpeakerSl
#define kSpeakerSr                   fstUnnumbered_kSpeakerSr
#define kSpeakerTm                   fstUnnumbered_kSpeakerTm
#define kSpeakerTfl                  fstUnnumbered_kSpeakerTfl
#define kSpeakerTfc                  fstUnnumbered_kSpeakerTfc
#define kSpeakerTfr                  fstUnnumbered_kSpeakerTfr
#define kSpeakerTrl                  fstUnnumbered_kSpeakerTrl
#define kSpeakerTrc                  fstUnnumbered_kSpeakerTrc
#define kSpeakerTrr                  fstUnnumbered_kSpeakerTrr
#define kSpeakerLfe2                 fstUnnumbered_kSpeakerLfe2
#define kSpeakerUndefined            fstUnnumbered_kSpeakerUndefined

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
#undef kSpeakerArrStereoSurround
#undef kSpeakerArrStereoCenter
#undef kSpeakerArrStereoSide
#undef kSpeakerArrStereoCLfe
#undef kSpeakerArr30Cine
#undef kSpeakerArr30Music
#undef kSpeakerArr31Cine
#undef kSpeakerArr31Music
#undef kSpeakerArr40Cine
#undef kSpeakerArr40Music
#undef kSpeakerArr41Cine
#undef kSpeakerArr41Music
#undef kSpeakerArr50
#undef kSpeakerArr51
#undef kSpeakerArr60Cine
#undef kSpeakerArr60Music
#undef kSpeakerArr61Cine
#undef kSpeakerArr61Music
#undef kSpeakerArr70Cine
#undef kSpeakerArr70Music
#undef kSpeakerArr71Cine
#undef kSpeakerArr71Music
#undef kSpeakerArr80Cine
#undef kSpeakerArr80Music
#undef kSpeakerArr81Cine
#undef kSpeakerArr81Music
#undef kSpeakerC
#undef kSpeakerLfe
#undef kSpeakerLs
#undef kSpeakerRs
#undef kSpeakerLc
#undef kSpeakerRc
#undef kSpeakerS
#undef kSpeakerSl
#undef kSpeakerSr
#undef kSpeakerTm
#undef kSpeakerTfl
#undef kSpeakerTfc
#undef kSpeakerTfr
#undef kSpeakerTrl
#undef kSpeakerTrc
#undef kSpeakerTrr
#undef kSpeakerLfe2
#undef kSpeakerUndefined

// Dispatcher opcodes that Debian's header leaves unnumbered.
constexpr t_fstPluginOpcode effKeysRequired             = static_cast<t_fstPluginOpcode> (57);
// The static_cast gives each number fst's own opcode type, so these constants have the same type
// as the opcodes fst does number and pass wherever those do.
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
// These are bit flags that the wrapper can combine with OR, so each one must keep a bit of its
// own.
constexpr int kVstPinIsStereo   = 1 << 1;
constexpr int kVstPinUseSpeaker = 1 << 2;

// Speaker arrangement types that Debian's header leaves unnumbered, in the interface's order.
constexpr VstInt32 kSpeakerArrStereoSurround = 2;
// These run consecutively from 2 to 27 in the order given, so inserting or reordering an entry
// shifts every value after it.
constexpr VstInt32 kSpeakerArrStereoCenter   = 3;
constexpr VstInt32 kSpeakerArrStereoSide     = 4;
constexpr VstInt32 kSpeakerArrStereoCLfe     = 5;
constexpr VstInt32 kSpeakerArr30Cine         = 6;
constexpr VstInt32 kSpeakerArr30Music        = 7;
constexpr VstInt32 kSpeakerArr31Cine         = 8;
constexpr VstInt32 kSpeakerArr31Music        = 9;
constexpr VstInt32 kSpeakerArr40Cine         = 10;
constexpr VstInt32 kSpeakerArr40Music        = 11;
constexpr VstInt32 kSpeakerArr41Cine         = 12;
constexpr VstInt32 kSpeakerArr41Music        = 13;
constexpr VstInt32 kSpeakerArr50             = 14;
constexpr VstInt32 kSpeakerArr51             = 15;
constexpr VstInt32 kSpeakerArr60Cine         = 16;
constexpr VstInt32 kSpeakerArr60Music        = 17;
constexpr VstInt32 kSpeakerArr61Cine         = 18;
constexpr VstInt32 kSpeakerArr61Music        = 19;
constexpr VstInt32 kSpeakerArr70Cine         = 20;
constexpr VstInt32 kSpeakerArr70Music        = 21;
constexpr VstInt32 kSpeakerArr71Cine         = 22;
constexpr VstInt32 kSpeakerArr71Music        = 23;
constexpr VstInt32 kSpeakerArr80Cine         = 24;
constexpr VstInt32 kSpeakerArr80Music        = 25;
constexpr VstInt32 kSpeakerArr81Cine         = 26;
constexpr VstInt32 kSpeakerArr81Music        = 27;

// Speaker types that Debian's header leaves unnumbered; left, right and mono it has.
constexpr VstInt32 kSpeakerC                 = 3;
// These are consecutive from 3 to 19; kSpeakerUndefined is the largest VstInt32 value, far apart
// from them.
constexpr VstInt32 kSpeakerLfe               = 4;
constexpr VstInt32 kSpeakerLs                = 5;
constexpr VstInt32 kSpeakerRs                = 6;
constexpr VstInt32 kSpeakerLc                = 7;
constexpr VstInt32 kSpeakerRc                = 8;
constexpr VstInt32 kSpeakerS                 = 9;
constexpr VstInt32 kSpeakerSl                = 10;
constexpr VstInt32 kSpeakerSr                = 11;
constexpr VstInt32 kSpeakerTm                = 12;
constexpr VstInt32 kSpeakerTfl               = 13;
constexpr VstInt32 kSpeakerTfc               = 14;
constexpr VstInt32 kSpeakerTfr               = 15;
constexpr VstInt32 kSpeakerTrl               = 16;
constexpr VstInt32 kSpeakerTrc               = 17;
constexpr VstInt32 kSpeakerTrr               = 18;
constexpr VstInt32 kSpeakerLfe2              = 19;
constexpr VstInt32 kSpeakerUndefined         = 0x7fffffff;

// Declared ahead of the typedefs because every callback takes, as its first argument, the record
// it belongs to.
struct AEffect;

typedef VstIntPtr (*AEffectDispatcherProc) (AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
typedef void (*AEffectProcessProc) (AEffect*, float** inputs, float** outputs, VstInt32 frames);
typedef void (*AEffectProcessDoubleProc) (AEffect*, double** inputs, double** outputs, VstInt32 frames);
typedef void (*AEffectSetParameterProc) (AEffect*, VstInt32 index, float value);
typedef float (*AEffectGetParameterProc) (AEffect*, VstInt32 index);
// The host callback has the dispatcher's signature, so one typedef serves both directions.
typedef AEffectDispatcherProc audioMasterCallback;

// The effect record with its 32-bit flags and the 56 reserved bytes at its end, which the
// wrapper zeroes with the rest of the record.
struct AEffect
{
    VstInt32 magic;
    // guardDispatcher replaces this pointer after JUCE fills the record, keeping the old value
    // cast back to JUCE's own dispatcher type.
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    // These two fields are pointer-sized, so on a 64-bit build they grow and move every field
    // after them, including uniqueID.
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
    // A fixed array, so an arrangement with more than eight channels cannot be described in this
    // record.
    VstSpeakerProperties speakers[8];
};

// On a 64-bit build, magic takes 4 bytes plus 4 of padding, and four pointers end at 40. Five
// VstInt32 fields end at 60, padded to 64, and two pointer-sized fields end at 80. Three VstInt32
// fields and a float end at 96, object and user end at 112 where uniqueID sits, version ends at
// 120, two process pointers end at 136, and future's 56 bytes make 192. A 32-bit build passes both
// checks trivially because of the pointer-size test.
static_assert (sizeof (void*) != 8 || sizeof (AEffect) == 192, "the effect record is 192 bytes");
// Checked on its own as well, because padding moved between fields could keep the total at 192 yet
// shift this offset.
static_assert (sizeof (void*) != 8 || __builtin_offsetof (AEffect, uniqueID) == 112, "uniqueID at 112");
// Eight doubles take 64 bytes and six VstInt32 fields take 24, giving 88 with no padding on any
// build; adding or dropping a field fails here.
static_assert (sizeof (VstTimeInfo) == 88, "the transport record is 88 bytes");
// The two VstInt32 fields take 8 bytes, so this also holds fst's speaker properties record to 112
// bytes each, and a change in its size fails at compile time.
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "eight speakers");
