#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace vorlith::aax
{
    /** The full bus layout in which the processor runs with exactly this main input and main
        output, or nothing if it cannot. A second input bus is offered a mono side chain, and
        further output buses (at most 15) the main output's layout, each in preference to
        staying disabled; every other bus stays disabled.
    */
    std::optional<juce::AudioProcessor::BusesLayout> negotiateBusesLayout (const juce::AudioProcessor& processor,
                                                                           const juce::AudioChannelSet& mainInput,
                                                                           const juce::AudioChannelSet& mainOutput);
}
