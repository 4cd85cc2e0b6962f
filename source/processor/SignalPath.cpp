#include "processor/VorlithAudioProcessor.h"

// Placeholder bodies: the signal path is being written.
void VorlithAudioProcessor::prepareToPlay (double, int) {}
void VorlithAudioProcessor::processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) {}
void VorlithAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
void VorlithAudioProcessor::resetDspState() {}
void VorlithAudioProcessor::computePeakingCoefficients (PeakFilter, int, float, float, float, float) {}
double VorlithAudioProcessor::processBiquad (PeakFilter, int, double x) { return x; }
void VorlithAudioProcessor::processCompressor (CompressorInstance, double, double, double*, double*, double,
                                               double, double, double, double, double, double, double, bool) {}
void VorlithAudioProcessor::applyMidSideWidth (double, double, double*, double*, double, double) {}
