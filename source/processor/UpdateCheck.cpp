#include "processor/VorlithAudioProcessor.h"

// Placeholder body: the update check is being written.
void VorlithAudioProcessor::runUpdateCheck() {}
