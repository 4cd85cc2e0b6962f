#pragma once

#include "processor/VorlithAudioProcessor.h"

#include <array>
#include <cstdint>

/** The ten parameters in host order, the one place that names them: the constructor creates
    them from this table and the saved state writes and reads them by it, in the same order.
*/
namespace ParameterTable
{
    enum class Kind
    {
        onOffSwitch,
        fader
    };

    struct Entry
    {
        const char* id;
        const char* name;
        Kind kind;
        float defaultValue; // a switch: 1 on, 0 off

        // A switch the signal path reads for every sample: its bit among the switch states; 0 for
        // any other parameter.
        std::uint32_t sampleSwitch;

        // The member that holds the parameter: switchMember for a switch, faderMember for a fader.
        juce::AudioParameterBool* VorlithAudioProcessor::*switchMember;
        juce::AudioParameterFloat* VorlithAudioProcessor::*faderMember;
    };

    constexpr Entry onOffSwitch (const char* id, const char* name, bool on,
                                 juce::AudioParameterBool* VorlithAudioProcessor::*member,
                                 std::uint32_t sampleSwitch = 0)
    {
        return { id, name, Kind::onOffSwitch, on ? 1.0f : 0.0f, sampleSwitch, member, nullptr };
    }

    constexpr Entry fader (const char* id, const char* name, float defaultValue,
                           juce::AudioParameterFloat* VorlithAudioProcessor::*member)
    {
        return { id, name, Kind::fader, defaultValue, 0, nullptr, member };
    }

    inline constexpr std::array<Entry, 10> entries {
        onOffSwitch ("vlEnable", "Enable", true, &VorlithAudioProcessor::enableParam),
        onOffSwitch ("vlNormal", "Normal", true, &VorlithAudioProcessor::normalParam, SampleSwitches::normal),
        onOffSwitch ("vlTypeA", "Type A", false, &VorlithAudioProcessor::typeAParam, SampleSwitches::typeA),
        onOffSwitch ("vlTypeN", "Type N", false, &VorlithAudioProcessor::typeNParam, SampleSwitches::typeN),
        onOffSwitch ("vlSoloL", "Solo L", false, &VorlithAudioProcessor::soloLParam, SampleSwitches::soloL),
        onOffSwitch ("vlSoloR", "Solo R", false, &VorlithAudioProcessor::soloRParam, SampleSwitches::soloR),
        onOffSwitch ("vlInvertL", "Invert L", false, &VorlithAudioProcessor::invertLParam, SampleSwitches::invertL),
        onOffSwitch ("vlInvertR", "Invert R", false, &VorlithAudioProcessor::invertRParam, SampleSwitches::invertR),
        fader ("vlSide", "Side Mid", 0.5f, &VorlithAudioProcessor::sideParam),
        fader ("vlOutput", "Attack", 0.5f, &VorlithAudioProcessor::outputParam),
    };
}
