#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

namespace vorlith::aax
{
    /** An AAX stem format: the layout number times 65536 plus the channel count. */
    using StemFormat = std::int32_t;

    constexpr StemFormat makeStemFormat (std::int32_t layout, std::int32_t channels)
    {
        return layout * 65536 + channels;
    }

    constexpr StemFormat stemFormatMono = makeStemFormat (0, 1);
    constexpr StemFormat stemFormatStereo = makeStemFormat (1, 2);
    constexpr StemFormat stemFormatNone = makeStemFormat (-100, 0);

    /** What a channel layout maps to when it has no stem format. */
    constexpr StemFormat stemFormatUnknown = 0x7FFFFFFF;

    struct StemFormatEntry
    {
        const char* name;
        StemFormat format;
        juce::AudioChannelSet layout;
    };

    /** The stem formats a component may declare, in the order in which they are offered. */
    const std::vector<StemFormatEntry>& getStemFormats();

    /** The stem format of a channel layout: none for a disabled bus, unknown if it has none. */
    StemFormat stemFormatForChannelSet (const juce::AudioChannelSet& layout);

    /** The channel layout of a stem format: disabled for none and for any unknown format. */
    juce::AudioChannelSet channelSetForStemFormat (StemFormat format);
}
