/*
 * Provides a stub JUCE audio processor whose buses, MIDI flags and parameters are fixed by an
 * Options value at construction. makeBuses turns the options into the BusesProperties passed to
 * the base constructor. The constructor then adds a gain parameter and, when asked, an input-meter
 * parameter. isBusesLayoutSupported accepts only layouts that fit those same buses. Processing,
 * state and programs are empty.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A processor whose buses, MIDI answers and meters a test chooses: stereo main buses, and
    optionally a side-chain input, a stereo auxiliary output and an input-meter parameter.
*/
class ConfigurableProcessor : public juce::AudioProcessor
{
public:
    struct Options
    {
        bool sideChain = false;
        bool auxOutput = false;
        bool meter = false;
        bool midiIn = false;
        bool midiOut = false;
    };

    /* The buses come from the argument, not the member, because the base class is constructed
       before options is set. */
    explicit ConfigurableProcessor (Options optionsToUse)
        : juce::AudioProcessor (makeBuses (optionsToUse))
        , options (optionsToUse)
    {
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { "gain", 1 }, "Gain", 0.0f, 1.0f, 0.5f));

        /* With meter set there are two parameters: gain at index 0 and level at index 1, whose
           inputMeter category marks it as a meter. */
        if (options.meter)
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { "level", 1 }, "Level",
                                                         juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
                                                         juce::AudioParameterFloatAttributes().withCategory (juce::AudioProcessorParameter::inputMeter)));
    }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        const auto main = layouts.getMainOutputChannelSet();

        /* Main input and output must both be stereo; for example, stereo in with mono out is
           refused. */
        if (main != juce::AudioChannelSet::stereo() || layouts.getMainInputChannelSet() != main)
            return false;

        /* The side-chain input (input bus 1) may be disabled or mono and nothing else. */
        if (options.sideChain && ! layouts.getChannelSet (true, 1).isDisabled()
            && layouts.getChannelSet (true, 1) != juce::AudioChannelSet::mono())
            return false;

        /* The auxiliary output (output bus 1) may be disabled or the same stereo set as the main
           output. */
        return ! options.auxOutput || layouts.getChannelSet (false, 1).isDisabled()
               || layouts.getChannelSet (false, 1) == main;
    }

    const juce::String getName() const override { return "Configurable"; }
    juce::StringArray getAlternateDisplayNames() const override { return { "Vorlith", "Conf", "Vorlith", "vorlith" }; }
    bool acceptsMidi() const override { return options.midiIn; }
    bool producesMidi() const override { return options.midiOut; }
    bool hasEditor() const override { return false; }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    static BusesProperties makeBuses (Options o)
    {
        /* The main buses are enabled by default. The side-chain and aux buses pass false, so they
           start disabled until a layout enables them. */
        auto buses = BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true).withOutput ("Output", juce::AudioChannelSet::stereo(), true);

        if (o.sideChain)
            buses = buses.withInput ("Sidechain", juce::AudioChannelSet::mono(), false);

        if (o.auxOutput)
            buses = buses.withOutput ("Aux", juce::AudioChannelSet::stereo(), false);

        return buses;
    }

    Options options;
};
