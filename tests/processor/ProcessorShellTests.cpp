/*
 * Checks the answers the processor gives a host that do not depend on audio: name, program
 * handling, MIDI and editor flags, bus layout, and the ten parameters with their IDs, names,
 * defaults, order and fader ranges. Each test builds its own processor, so no state passes between
 * tests. The layout test shows that only a matching mono or stereo input and output pair is
 * accepted.
 */
#include "processor/VorlithAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    struct ParameterRow
    {
        const char* id;
        const char* name;
        float defaultValue;
    };

    // Rows are in the order getParameters must return them; each row's default is both the default
    // and the starting value a new processor reports.
    constexpr ParameterRow expectedParameters[] = {
        { "vlEnable", "Enable", 1.0f },
        { "vlNormal", "Normal", 1.0f },
        { "vlTypeA", "Type A", 0.0f },
        { "vlTypeN", "Type N", 0.0f },
        { "vlSoloL", "Solo L", 0.0f },
        { "vlSoloR", "Solo R", 0.0f },
        { "vlInvertL", "Invert L", 0.0f },
        { "vlInvertR", "Invert R", 0.0f },
        { "vlSide", "Side Mid", 0.5f },
        { "vlOutput", "Attack", 0.5f },
    };
}

TEST (ProcessorShell, AnswersTheFixedQueries)
{
    VorlithAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Vorlith");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_TRUE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    // Exactly one input and one output bus, with two channels each on the main buses, which is the
    // stereo pair the layout test accepts.
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (ProcessorShell, ProgramCallsChangeNothing)
{
    VorlithAudioProcessor processor;

    // Indices outside the single program are included, negative and far past the end; none may
    // change the current program or give any program a name.
    for (int index : { -1, 0, 1, 1000 })
    {
        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "renamed");
        EXPECT_EQ (processor.getProgramName (index), juce::String());
        EXPECT_EQ (processor.getCurrentProgram(), 0);
    }
}

TEST (ProcessorShell, ParametersInHostOrder)
{
    VorlithAudioProcessor processor;
    const auto& parameters = processor.getParameters();

    // ASSERT stops the test here, so the loop below never indexes expectedParameters past its ten
    // rows.
    ASSERT_EQ (parameters.size(), 10);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        // The cast gives nullptr for a parameter without an ID, and the ASSERT then reports it
        // instead of dereferencing it.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]);

        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterIndex(), i);
        EXPECT_EQ (withId->paramID, expected.id);
        // Asks for at most 100 characters, more than any name here, so the full name is compared.
        EXPECT_EQ (withId->getName (100), expected.name);
        EXPECT_EQ (withId->getVersionHint(), 0);
        EXPECT_EQ (withId->getDefaultValue(), expected.defaultValue);
        // A current value equal to the default shows that a new processor starts every parameter
        // at its default.
        EXPECT_EQ (withId->getValue(), expected.defaultValue);
        EXPECT_EQ (withId->getLabel(), juce::String());
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_FALSE (withId->isMetaParameter());
        EXPECT_EQ (withId->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }

    // The public pointers must be the very objects the host sees, in the same order as the rows.
    EXPECT_EQ (parameters[0], processor.enableParam);
    EXPECT_EQ (parameters[1], processor.normalParam);
    EXPECT_EQ (parameters[2], processor.typeAParam);
    EXPECT_EQ (parameters[3], processor.typeNParam);
    EXPECT_EQ (parameters[4], processor.soloLParam);
    EXPECT_EQ (parameters[5], processor.soloRParam);
    EXPECT_EQ (parameters[6], processor.invertLParam);
    EXPECT_EQ (parameters[7], processor.invertRParam);
    EXPECT_EQ (parameters[8], processor.sideParam);
    EXPECT_EQ (parameters[9], processor.outputParam);
}

TEST (ProcessorShell, FadersShowTwoDecimalsAndSnapToThousandths)
{
    VorlithAudioProcessor processor;

    for (auto* fader : { processor.sideParam, processor.outputParam })
    {
        // The default shows as "0.50", with two decimals.
        EXPECT_EQ (fader->getCurrentValueAsText(), "0.50");
        EXPECT_EQ (fader->range.interval, 0.001f);
        EXPECT_EQ (fader->range.skew, 1.0f);
        EXPECT_FALSE (fader->range.symmetricSkew);

        // The value set as 0.12345 comes back from get() as 0.123, snapped to the 0.001 interval
        // with no skew.
        fader->setValueNotifyingHost (0.12345f);
        EXPECT_EQ (fader->get(), 0.123f);
    }
}

TEST (ProcessorShell, AcceptsOnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;

    struct LayoutCase
    {
        Set input, output;
        bool accepted;
    };

    // Only matching mono or stereo pairs pass. discreteChannels (2) has two channels yet is
    // refused, so the check goes by the channel set and not by the count, and a disabled bus on
    // either side is refused.
    const LayoutCase cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::discreteChannels (2), Set::discreteChannels (2), false },
    };

    VorlithAudioProcessor processor;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    // A layout with no output bus at all must also be refused.
    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.isBusesLayoutSupported (noOutput));
}
