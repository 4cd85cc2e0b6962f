/*
 * Checks that the switch word read for each sample always agrees with the switch parameters and
 * with the side value. SwitchReader gets a one-sample read through readSampleSwitches. Each test
 * sets the parameters in some way (a new processor, every setter in turn, or a state restore) and
 * then compares every bit and the width with what the parameters report.
 */
#include "processor/VorlithAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The signal path reads the switches for every sample from the word the switch parameters keep
// up to date. Whatever way a switch is set, that word must say what the parameter says.
namespace
{
    // Derived only to call readSampleSwitches from the test; it adds no state.
    class SwitchReader : public VorlithAudioProcessor
    {
    public:
        SampleSwitches read()
        {
            // A one-element array is filled with a count of 1, and that single entry is returned.
            SampleSwitches switches[1];
            readSampleSwitches (switches, 1);
            return switches[0];
        }
    };

    struct SwitchRow
    {
        // A pointer to member, so one row names the same parameter in any processor instance.
        juce::AudioParameterBool* VorlithAudioProcessor::*member;
        SampleSwitches::Switch bit;
    };

    // Seven of the eight switches have a bit here; enable has none, so it is not checked against
    // the word.
    const SwitchRow switchRows[] = {
        { &VorlithAudioProcessor::normalParam, SampleSwitches::normal },
        { &VorlithAudioProcessor::typeAParam, SampleSwitches::typeA },
        { &VorlithAudioProcessor::typeNParam, SampleSwitches::typeN },
        { &VorlithAudioProcessor::soloLParam, SampleSwitches::soloL },
        { &VorlithAudioProcessor::soloRParam, SampleSwitches::soloR },
        { &VorlithAudioProcessor::invertLParam, SampleSwitches::invertL },
        { &VorlithAudioProcessor::invertRParam, SampleSwitches::invertR },
    };

    void expectReadAsParametersSay (SwitchReader& processor, const std::string& when)
    {
        const auto switches = processor.read();

        for (const auto& row : switchRows)
            EXPECT_EQ (switches.isOn (row.bit), (processor.*row.member)->get()) << when << ", bit " << row.bit;

        // width() must equal the side parameter's value exactly.
        EXPECT_EQ (switches.width(), processor.sideParam->get()) << when;
    }

    struct Setter
    {
        const char* name;
        std::function<void (juce::AudioParameterBool&)> set;
    };

    // Built once. The setters run in this order on the same parameter, so each starts from the
    // state the one before it left. The two "plain" setters call setValue directly, without the
    // host notification that setValueNotifyingHost also sends.
    const std::vector<Setter>& setters()
    {
        // The host's raw values include some that are neither 0 nor 1, and a NaN, which reads as off.
        static const std::vector<Setter> all {
            { "assigned on", [] (auto& p) { p = true; } },
            { "assigned off", [] (auto& p) { p = false; } },
            { "host 0.7", [] (auto& p) { p.setValueNotifyingHost (0.7f); } },
            { "host 0.3", [] (auto& p) { p.setValueNotifyingHost (0.3f); } },
            { "host 0.5", [] (auto& p) { p.setValueNotifyingHost (0.5f); } },
            { "host NaN", [] (auto& p) { p.setValueNotifyingHost (std::nanf ("")); } },
            { "host 1", [] (auto& p) { p.setValueNotifyingHost (1.0f); } },
            { "plain 0", [] (auto& p) { static_cast<juce::AudioProcessorParameter&> (p).setValue (0.0f); } },
            { "plain 0.9", [] (auto& p) { static_cast<juce::AudioProcessorParameter&> (p).setValue (0.9f); } },
        };
        return all;
    }
}

TEST (SampleSwitchReading, StartsFromTheDefaults)
{
    SwitchReader processor;
    expectReadAsParametersSay (processor, "new");
    // Normal's default is 1.0 (on) in the shell test, so its bit must be set in a new processor.
    EXPECT_TRUE (processor.read().isOn (SampleSwitches::normal));
}

TEST (SampleSwitchReading, FollowsEverySwitchHoweverItIsSet)
{
    SwitchReader processor;

    // After each setter, the whole word is checked against all seven parameters, so a write to the
    // wrong bit also shows.
    for (const auto& row : switchRows)
    {
        for (const auto& setter : setters())
        {
            setter.set (*(processor.*row.member));
            expectReadAsParametersSay (processor, setter.name);
        }
    }

    // Moving the side parameter must also reach the width held in the word.
    processor.sideParam->setValueNotifyingHost (0.25f);
    expectReadAsParametersSay (processor, "side moved");
}

TEST (SampleSwitchReading, FollowsARestoredState)
{
    SwitchReader source;
    *source.normalParam = false;
    *source.typeNParam = true;
    *source.soloRParam = true;
    *source.invertLParam = true;

    juce::MemoryBlock block;
    // The state goes through a memory block into a separate processor, so its word can only come
    // from the restored parameters.
    source.getStateInformation (block);

    SwitchReader restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    expectReadAsParametersSay (restored, "restored");
    // The two words must also be equal as wholes, not only in the bits listed in switchRows.
    EXPECT_EQ (restored.read(), source.read());
}
