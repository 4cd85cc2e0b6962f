#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace vorlith::aax
{
    /** The plug-in ID of one main-bus configuration: 'jcaa' (native) or 'jyaa' (AudioSuite)
        with the positions of the input and output layouts in the list of AAX layouts added to
        the third and fourth characters, counted in a 62-character alphabet.
    */
    std::int32_t getPluginIdForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                              const juce::AudioChannelSet& mainOutputLayout,
                                              bool idForAudioSuite);
}
