#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>

/** The on/off state of the switches the signal path reads for every sample, a bit each, so
    that one load reads them all.
*/
using SwitchStates = std::atomic<std::uint32_t>;

/** An on/off parameter that behaves exactly as JUCE's and also keeps its state in its own bit
    of a word it shares with the other switches. JUCE sets the bit through valueChanged() each
    time the value is set, by the host, the editor or a restored state alike; once every thread
    that set the value has returned, the bit matches it, however their calls interleaved.
*/
class SwitchParameter : public juce::AudioParameterBool
{
public:
    SwitchParameter (const juce::ParameterID& id, const juce::String& nameToUse, bool defaultValue,
                     std::shared_ptr<SwitchStates> statesToShare, std::uint32_t bitToUse);

    void valueChanged (bool) override;

private:
    // Shared, so that the word outlives whichever of the processor and its parameters goes last.
    std::shared_ptr<SwitchStates> states;
    std::uint32_t bit;
};
