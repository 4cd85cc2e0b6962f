#pragma once

// JUCE's VST hosting code reads Debian's VST 2 headers through this file. Those headers declare
// two records smaller than the VST 2.4 interface has them: the speaker arrangement with an
// open-ended speaker list where the interface gives it room for eight speakers, and the pin
// properties without their 48 reserved bytes at the end. JUCE's hosting code allocates and copies
// speaker arrangements by their size and hands plug-ins pin records of its own, which plug-ins
// fill up to the interface's size, so both would be overrun. Debian's records are moved aside
// under other names and declared here with the interface's sizes.
//
// JUCE includes this file inside its own namespace, so it includes nothing but Debian's header.

#define FST2VST 1
#define VstSpeakerArrangement VstSpeakerArrangementOpenEnded
#define VstPinProperties VstPinPropertiesShort
#include <pluginterfaces/vst2.x/fst.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[8];
    char future[48];
};

static_assert (sizeof (VstSpeakerProperties) == 112, "a speaker takes 112 bytes");
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "the record holds eight speakers");
static_assert (sizeof (VstPinProperties) == 128, "a pin record takes 128 bytes");
