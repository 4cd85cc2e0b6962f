#include "processor/VorlithAudioProcessor.h"
#include "processor/ParameterTable.h"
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
        const auto number = xml.getDoubleAttribute (id, static_cast<double> (parameter.get()));

        // JUCE's range clamps infinities but passes NaN straight into the stored value, where it
        // would reach the gain stages: a fader that is not a number keeps its value instead.
        if (! std::isnan (number))
            parameter = static_cast<float> (number);
    }

    // Every attribute the loader reads is named by its parameter's ID.
    bool canReadEveryValueSafely (const juce::XmlElement& xml)
    {
        for (const auto& entry : ParameterTable::entries)
            if (! canReadNumberSafely (xml.getStringAttribute (entry.id)))
                return false;

        return true;
    }
}

void VorlithAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    for (const auto& entry : ParameterTable::entries)
    {
        if (entry.kind == ParameterTable::Kind::onOffSwitch)
            xml.setAttribute (entry.id, (this->*entry.switchMember)->get() ? 1 : 0);
        else
            xml.setAttribute (entry.id, static_cast<double> ((this->*entry.faderMember)->get()));
    }

    copyXmlToBinary (xml, destData);
}

void VorlithAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! canParseStateTextSafely (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Checked before the first parameter changes, so that a value JUCE cannot read ignores the
    // whole state.
    if (xml == nullptr || ! xml->hasTagName (stateTag) || ! canReadEveryValueSafely (*xml))
        return;

    for (const auto& entry : ParameterTable::entries)
    {
        if (entry.kind == ParameterTable::Kind::onOffSwitch)
            restoreSwitch (*xml, entry.id, *(this->*entry.switchMember));
        else
            restoreFader (*xml, entry.id, *(this->*entry.faderMember));
    }
}
