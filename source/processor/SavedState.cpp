#include "processor/VorlithAudioProcessor.h"
#include "processor/SafeNumberText.h"
#include "processor/SafeStateText.h"

#include <cmath>

namespace
{
    constexpr const char* stateTag = "MYPLUGINSETTINGS";

    void restoreSwitch (const juce::XmlElement& xml, const char* id, juce::AudioParameterBool& parameter)
    {
        // operator= tells the host only when the switch actually changes.
        parameter = xml.getDoubleAttribute (id, parameter.get() ? 1.0 : 0.0) != 0.0;
    }

    void restoreFader (const juce::XmlElement& xml, const char* id, juce::AudioParameterFloat& parameter)
    {
        const auto number = xml.getDoubleAttribute (id, (double) parameter.get());

        // JUCE's range clamps infinities but passes NaN straight into the stored value, where it
        // would reach the gain stages: a fader that is not a number keeps its value instead.
        if (! std::isnan (number))
            parameter = (float) number;
    }

    // Every attribute the loader reads is named by its parameter's ID.
    bool canReadEveryValueSafely (const juce::XmlElement& xml, const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        for (auto* parameter : parameters)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                if (! canReadNumberSafely (xml.getStringAttribute (withId->paramID)))
                    return false;

        return true;
    }
}

void VorlithAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    xml.setAttribute ("vlEnable",  enableParam->get()  ? 1 : 0);
    xml.setAttribute ("vlNormal",  normalParam->get()  ? 1 : 0);
    xml.setAttribute ("vlTypeA",   typeAParam->get()   ? 1 : 0);
    xml.setAttribute ("vlTypeN",   typeNParam->get()   ? 1 : 0);
    xml.setAttribute ("vlSoloL",   soloLParam->get()   ? 1 : 0);
    xml.setAttribute ("vlSoloR",   soloRParam->get()   ? 1 : 0);
    xml.setAttribute ("vlInvertL", invertLParam->get() ? 1 : 0);
    xml.setAttribute ("vlInvertR", invertRParam->get() ? 1 : 0);
    xml.setAttribute ("vlSide",    (double) sideParam->get());
    xml.setAttribute ("vlOutput",  (double) outputParam->get());

    copyXmlToBinary (xml, destData);
}

void VorlithAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! canParseStateTextSafely (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Checked before the first parameter changes, so that a value JUCE cannot read ignores the
    // whole state.
    if (xml == nullptr || ! xml->hasTagName (stateTag) || ! canReadEveryValueSafely (*xml, getParameters()))
        return;

    restoreSwitch (*xml, "vlEnable",  *enableParam);
    restoreSwitch (*xml, "vlNormal",  *normalParam);
    restoreSwitch (*xml, "vlTypeA",   *typeAParam);
    restoreSwitch (*xml, "vlTypeN",   *typeNParam);
    restoreSwitch (*xml, "vlSoloL",   *soloLParam);
    restoreSwitch (*xml, "vlSoloR",   *soloRParam);
    restoreSwitch (*xml, "vlInvertL", *invertLParam);
    restoreSwitch (*xml, "vlInvertR", *invertRParam);
    restoreFader  (*xml, "vlSide",    *sideParam);
    restoreFader  (*xml, "vlOutput",  *outputParam);
}
