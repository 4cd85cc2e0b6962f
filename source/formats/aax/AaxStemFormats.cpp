/*
 * Builds a table once that pairs each offered AAX stem format with its name and JUCE channel
 * layout, and answers lookups in either direction by scanning that table in order. A layout's
 * position in the table fixes its layout number, so the two lookups undo each other for every
 * listed entry. A disabled layout, an unlisted layout or an unlisted format falls to the sentinel
 * values instead.
 */
#include "AaxStemFormats.h"

namespace vorlith::aax
{
    namespace
    {
        // Each entry's format is its position times 65536 plus its channel count: LCR, third in
        // the list, gets 2 * 65536 + 3 = 131075.
        std::vector<StemFormatEntry> makeStemFormats()
        {
            using Set = juce::AudioChannelSet;

            // JUCE's order of AAX stem formats. Mono and stereo are layouts 0 and 1; the
            // surround layouts are numbered on from 2 in the same order.
            const std::pair<const char*, Set> layouts[] = {
                { "Mono", Set::mono() },
                { "Stereo", Set::stereo() },
                { "LCR", Set::createLCR() },
                { "LCRS", Set::createLCRS() },
                { "Quad", Set::quadraphonic() },
                { "5.0", Set::create5point0() },
                { "5.1", Set::create5point1() },
                { "6.0", Set::create6point0() },
                { "6.1", Set::create6point1() },
                { "7.0 SDDS", Set::create7point0SDDS() },
                { "7.1 SDDS", Set::create7point1SDDS() },
                { "7.0 DTS", Set::create7point0() },
                { "7.1 DTS", Set::create7point1() },
                { "7.0.2", Set::create7point0point2() },
                { "7.1.2", Set::create7point1point2() },
                { "Ambi 1 ACN", Set::ambisonic (1) },
                { "Ambi 2 ACN", Set::ambisonic (2) },
                { "Ambi 3 ACN", Set::ambisonic (3) },
            };

            std::vector<StemFormatEntry> formats;
            std::int32_t layoutNumber = 0;

            for (const auto& [name, set] : layouts)
                formats.push_back ({ name, makeStemFormat (layoutNumber++, set.size()), set });

            return formats;
        }
    }

    const std::vector<StemFormatEntry>& getStemFormats()
    {
        // As a function-local static, the table is built on first use and only once, and every
        // caller shares that one vector.
        static const auto formats = makeStemFormats();
        return formats;
    }

    StemFormat stemFormatForChannelSet (const juce::AudioChannelSet& layout)
    {
        // Checked before the scan because no table entry is disabled, so a disabled bus would
        // otherwise come out as unknown.
        if (layout.isDisabled())
            return stemFormatNone;

        for (const auto& entry : getStemFormats())
            if (entry.layout == layout)
                return entry.format;

        return stemFormatUnknown;
    }

    juce::AudioChannelSet channelSetForStemFormat (StemFormat format)
    {
        for (const auto& entry : getStemFormats())
            if (entry.format == format)
                return entry.layout;

        // Stem format none is not in the table either, so it also ends here as a disabled layout.
        return juce::AudioChannelSet::disabled();
    }
}
