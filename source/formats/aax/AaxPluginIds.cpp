#include "AaxPluginIds.h"

#include "AaxStemFormats.h"

namespace vorlith::aax
{
    namespace
    {
        constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

        /** Position 0 is the disabled layout, and any layout that is not listed leaves its
            character as it is; the stem formats follow from position 1 in their own order.
        */
        size_t positionOfLayout (const juce::AudioChannelSet& layout)
        {
            const auto& formats = getStemFormats();

            for (size_t i = 0; i < formats.size(); ++i)
                if (formats[i].layout == layout)
                    return i + 1;

            return 0;
        }

        std::uint32_t fourCharacterCode (char a, char b, char c, char d)
        {
            return (static_cast<std::uint32_t> (static_cast<unsigned char> (a)) << 24)
                   | (static_cast<std::uint32_t> (static_cast<unsigned char> (b)) << 16)
                   | (static_cast<std::uint32_t> (static_cast<unsigned char> (c)) << 8)
                   | static_cast<std::uint32_t> (static_cast<unsigned char> (d));
        }
    }

    std::int32_t getPluginIdForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                              const juce::AudioChannelSet& mainOutputLayout,
                                              bool idForAudioSuite)
    {
        // Both variable characters start at 'a', position 0 of the alphabet; the list of
        // layouts is far shorter than the alphabet, so the sum never wraps.
        static_assert (sizeof (alphabet) - 1 == 62);

        const auto id = fourCharacterCode ('j', idForAudioSuite ? 'y' : 'c',
                                           alphabet[positionOfLayout (mainInputLayout)],
                                           alphabet[positionOfLayout (mainOutputLayout)]);
        return static_cast<std::int32_t> (id);
    }
}
