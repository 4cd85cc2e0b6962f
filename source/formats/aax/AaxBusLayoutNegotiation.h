#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace vorlith::aax
{
    /** The full bus layout in which the processor runs with exactly this main input and main
        output, or nothing if it cannot. Further buses stay disabled, except that a second
        input bus is offered a mono side chain first.
    */
    std::optional<juce::AudioProcessor::BusesLayout> negotiateBusesLayout (const juce::AudioProcessor& processor,
                                                                          const juce::AudioChannelSet& mainInput,
                                                                          const juce::AudioChannelSet& mainOutput);
}
