/*
 * Builds the processor's parameters from the shared parameter table, storing each in the member
 * the table names, and starts one background update check whose thread the destructor joins.
 * Switches whose entry names a sample-switch bit become SwitchParameters that mirror their value
 * into the shared word; other switches and all faders are plain JUCE parameters. Only mono or
 * stereo layouts with matching input and output are accepted.
 */
#include "processor/VorlithAudioProcessor.h"
#include "processor/ParameterTable.h"
#include "processor/SwitchParameter.h"

#include "editor/VorlithAudioProcessorEditor.h"

#include <limits>

namespace
{
    // A default of 0.5 or more starts the switch on; a nonzero sampleSwitch is the bit it keeps in
    // the shared word, so zero means no bit.
    juce::AudioParameterBool* makeSwitch (const ParameterTable::Entry& entry, const std::shared_ptr<SwitchStates>& states)
    {
        const juce::ParameterID id { entry.id, 0 };
        const auto on = entry.defaultValue >= 0.5f;

        if (entry.sampleSwitch != 0)
            return new SwitchParameter (id, entry.name, on, states, entry.sampleSwitch);

        return new juce::AudioParameterBool (id, entry.name, on);
    }

    juce::AudioParameterFloat* makeFader (const ParameterTable::Entry& entry)
    {
        // Built with JUCE's default 0.01 interval first, which fixes the host's value text at
        // two decimals, and only then given the 0.001 step the faders snap to.
        auto* fader = new juce::AudioParameterFloat (juce::ParameterID { entry.id, 0 }, entry.name, 0.0f, 1.0f,
                                                     entry.defaultValue);
        fader->range = juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f, 1.0f);
        return fader;
    }
}

VorlithAudioProcessor::VorlithAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (const auto& entry : ParameterTable::entries)
    {
        // The assignment stores the new parameter in the member the entry points at and hands the
        // same pointer to addParameter, which owns it.
        if (entry.kind == ParameterTable::Kind::onOffSwitch)
            addParameter (this->*entry.switchMember = makeSwitch (entry, switchStates));
        else
            addParameter (this->*entry.faderMember = makeFader (entry));
    }

    // No floor under the compressor's gain: every detector value is a finite single-precision
    // number, so minus infinity is never greater than its negation.
    compressorMinimumGain = -std::numeric_limits<double>::infinity();

    // The check runs on its own thread, so construction never waits on its connection timeout of
    // 3000 ms.
    startUpdateThread();
}

VorlithAudioProcessor::~VorlithAudioProcessor()
{
    // The thread's lambda captures this, so it must be joined before the object goes away.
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

    // Only the first call swaps false for true and starts the thread; later calls return without
    // one.
    if (updateThreadStarted.compare_exchange_strong (expected, true))
        updateCheckThread = std::thread ([this] { runUpdateCheck(); });
}

const juce::String VorlithAudioProcessor::getName() const { return "Vorlith"; }
void VorlithAudioProcessor::releaseResources() {}
bool VorlithAudioProcessor::supportsDoublePrecisionProcessing() const { return true; }
double VorlithAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VorlithAudioProcessor::acceptsMidi() const { return false; }
bool VorlithAudioProcessor::producesMidi() const { return false; }
bool VorlithAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* VorlithAudioProcessor::createEditor()
{
    return new VorlithAudioProcessorEditor (*this);
}

int VorlithAudioProcessor::getNumPrograms() { return 1; }
int VorlithAudioProcessor::getCurrentProgram() { return 0; }
void VorlithAudioProcessor::setCurrentProgram (int) {}
const juce::String VorlithAudioProcessor::getProgramName (int) { return {}; }
void VorlithAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VorlithAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    // Input must equal output, so mono input with stereo output, for example, is refused.
    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VorlithAudioProcessor();
}
