/*
 * Subscribes itself to one processor for exactly its own lifetime and appends each announced
 * parameter change, as index and new value, to a public list that tests read afterwards; other
 * change notices are dropped.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

/** Records every parameter change a processor announces to its host. */
class ParameterChangeLog : public juce::AudioProcessorListener
{
public:
    explicit ParameterChangeLog (juce::AudioProcessor& processorToWatch)
        : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~ParameterChangeLog() override
    {
        processor.removeListener (this);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        changes.emplace_back (index, newValue);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    /* Kept in arrival order, duplicates included. */
    std::vector<std::pair<int, float>> changes;

private:
    juce::AudioProcessor& processor;
};
