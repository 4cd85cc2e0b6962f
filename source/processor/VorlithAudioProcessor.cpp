#include "processor/VorlithAudioProcessor.h"

#include "editor/VorlithAudioProcessorEditor.h"

#include <limits>

namespace
{
    juce::AudioParameterBool* makeSwitch (const char* id, const char* name, bool defaultValue)
    {
        return new juce::AudioParameterBool (juce::ParameterID { id, 0 }, name, defaultValue);
    }

    juce::AudioParameterFloat* makeFader (const char* id, const char* name)
    {
        // Built with JUCE's default 0.01 interval first, which fixes the host's value text at
        // two decimals, and only then given the 0.001 step the faders snap to.
        auto* fader = new juce::AudioParameterFloat (juce::ParameterID { id, 0 }, name, 0.0f, 1.0f, 0.5f);
        fader->range = juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f, 1.0f);
        return fader;
    }
}

VorlithAudioProcessor::VorlithAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter (enableParam  = makeSwitch ("vlEnable",  "Enable",   true));
    addParameter (normalParam  = makeSwitch ("vlNormal",  "Normal",   true));
    addParameter (typeAParam   = makeSwitch ("vlTypeA",   "Type A",   false));
    addParameter (typeNParam   = makeSwitch ("vlTypeN",   "Type N",   false));
    addParameter (soloLParam   = makeSwitch ("vlSoloL",   "Solo L",   false));
    addParameter (soloRParam   = makeSwitch ("vlSoloR",   "Solo R",   false));
    addParameter (invertLParam = makeSwitch ("vlInvertL", "Invert L", false));
    addParameter (invertRParam = makeSwitch ("vlInvertR", "Invert R", false));
    addParameter (sideParam    = makeFader ("vlSide",   "Side Mid"));
    addParameter (outputParam  = makeFader ("vlOutput", "Attack"));

    // No floor under the compressor's gain: every detector value is a finite single-precision
    // number, so minus infinity is never greater than its negation.
    compressorMinimumGain = -std::numeric_limits<double>::infinity();
    prepareWidenedBlock (0);

    startUpdateThread();
}

VorlithAudioProcessor::~VorlithAudioProcessor()
{
    waitForUpdateCheck();
}

void VorlithAudioProcessor::waitForUpdateCheck()
{
    if (updateCheckThread.joinable())
        updateCheckThread.join();
}

void VorlithAudioProcessor::startUpdateThread()
{
    bool expected = false;

    if (updateThreadStarted.compare_exchange_strong (expected, true))
        updateCheckThread = std::thread ([this] { runUpdateCheck(); });
}

const juce::String VorlithAudioProcessor::getName() const    { return "Vorlith"; }
void VorlithAudioProcessor::releaseResources()                {}
bool VorlithAudioProcessor::supportsDoublePrecisionProcessing() const { return true; }
double VorlithAudioProcessor::getTailLengthSeconds() const   { return 0.0; }
bool VorlithAudioProcessor::acceptsMidi() const               { return false; }
bool VorlithAudioProcessor::producesMidi() const              { return false; }
bool VorlithAudioProcessor::hasEditor() const                 { return true; }

juce::AudioProcessorEditor* VorlithAudioProcessor::createEditor()
{
    return new VorlithAudioProcessorEditor (*this);
}

int VorlithAudioProcessor::getNumPrograms()                              { return 1; }
int VorlithAudioProcessor::getCurrentProgram()                           { return 0; }
void VorlithAudioProcessor::setCurrentProgram (int)                      {}
const juce::String VorlithAudioProcessor::getProgramName (int)           { return {}; }
void VorlithAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VorlithAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VorlithAudioProcessor();
}
