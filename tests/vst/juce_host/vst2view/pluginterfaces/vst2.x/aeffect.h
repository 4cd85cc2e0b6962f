#pragma once

// JUCE's VST hosting code reads Debian's VST 2 headers through this file. Those headers declare
// the speaker arrangement record with an open-ended speaker list, where the VST 2.4 interface
// gives it room for eight speakers; JUCE's hosting code allocates and copies the record by its
// size, so with the open-ended declaration it writes past its own allocations. Debian's record is
// moved aside under another name, and the record is declared here with its eight speakers.
//
// JUCE includes this file inside its own namespace, so it includes nothing from the standard
// library.

#define FST2VST 1
#define VstSpeakerArrangement VstSpeakerArrangementOpenEnded
#include <pluginterfaces/vst2.x/fst.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert (sizeof (VstSpeakerProperties) == 112, "a speaker takes 112 bytes");
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "the record holds eight speakers");
