#pragma once

#include "AaxDescriptors.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

namespace vorlith::aax
{
    /** Fills one component for an accepted bus layout: the fields of its algorithm context,
        its properties and plug-in IDs, any side chain and auxiliary outputs, and its processing
        routine. Appends the component's native plug-in ID to pluginIds.
    */
    void createDescriptor (ComponentDescriptor& descriptor,
                           const juce::AudioProcessor::BusesLayout& fullLayout,
                           juce::AudioProcessor& processor,
                           juce::Array<std::int32_t>& pluginIds,
                           int numMeters);
}
