#include "processor/VorlithAudioProcessor.h"

// Placeholder bodies: the saved state is being written.
void VorlithAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void VorlithAudioProcessor::setStateInformation (const void*, int) {}
