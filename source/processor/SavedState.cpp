#include "processor/VorlithAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr const char* stateTag = "MYPLUGINSETTINGS";

    // The saved document is a single element, but JUCE's parser is handed whatever a host
    // supplies. It decodes the text unchecked (only JUCE's debug builds assert that it is valid
    // UTF-8), steps over a multi-byte character by its lead byte alone, so that a character cut
    // short at the end sends it reading past the text, and descends recursively into nested
    // elements, so that deep nesting overflows the loading thread's stack. Text that is not
    // valid UTF-8 or holds more than this many '<' (our own document holds two) is refused.
    constexpr int maxMarkupOpenings = 64;

    // Looks at the text exactly as far as JUCE's getXmlFromBinary will read it; a block that
    // JUCE refuses by its header passes here and is refused there.
    bool isSafeToParse (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 8)
            return true;

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

        if (length <= 0)
            return true;

        const auto* text = static_cast<const char*> (data) + 8;
        const auto numBytes = juce::jmin (sizeInBytes - 8, length);

        if (! juce::CharPointer_UTF8::isValidString (text, numBytes))
            return false;

        const auto* end = std::find (text, text + numBytes, '\0');
        return std::count (text, end, '<') <= maxMarkupOpenings;
    }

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
    if (! isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateTag))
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
