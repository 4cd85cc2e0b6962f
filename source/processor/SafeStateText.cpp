/*
 * Screens a host's state block before JUCE parses it. The text length is read from the block's
 * second four bytes, and the text is bounded by that length, by the block's size and by its first
 * zero byte. After a UTF-8 check, one scanner walks every '<' and another every '&', and each
 * returns false at the first position it refuses.
 */
#include "processor/SafeStateText.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

namespace
{
    constexpr int maxMarkupOpenings = 64;

    bool startsWith (const char* text, const char* end, const char* prefix)
    {
        const auto length = std::strlen (prefix);
        // The length test comes first, so memcmp never reads past end: "&l" at the end of the text
        // fails against "&lt;".
        return static_cast<size_t> (end - text) >= length && std::memcmp (text, prefix, length) == 0;
    }

    // Only XML's five predefined entities and complete character references: JUCE steps past
    // whatever ends a hexadecimal reference, the end of the text too, and parses the name of an
    // unknown entity that begins with '<' as markup of its own.
    bool hasOnlyWellFormedReferences (const char* text, const char* end)
    {
        auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
        auto isHexDigit = [] (char c) {
            return juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (c)) >= 0;
        };

        for (auto* ampersand = std::find (text, end, '&'); ampersand != end; ampersand = std::find (ampersand + 1, end, '&'))
        {
            bool wellFormed = false;

            for (auto* entity : { "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" })
                wellFormed = wellFormed || startsWith (ampersand, end, entity);

            if (! wellFormed && startsWith (ampersand, end, "&#"))
            {
                const bool hex = startsWith (ampersand, end, "&#x") || startsWith (ampersand, end, "&#X");
                auto* digits = ampersand + (hex ? 3 : 2);
                auto* digitsEnd = hex ? std::find_if_not (digits, end, isHexDigit)
                                      : std::find_if_not (digits, end, isDigit);
                const auto numDigits = digitsEnd - digits;

                // "&#x41;" passes with two digits and a ';'. "&#;" has no digits, and "&#x41" cut
                // off by the end has no ';'.
                wellFormed = numDigits > 0 && numDigits <= (hex ? 8 : 12) && digitsEnd != end && *digitsEnd == ';';
            }

            if (! wellFormed)
                return false;
        }

        return true;
    }

    bool hasOnlyHarmlessMarkup (const char* text, const char* end)
    {
        int openings = 0;

        for (auto* markup = std::find (text, end, '<'); markup != end; markup = std::find (markup + 1, end, '<'))
        {
            if (++openings > maxMarkupOpenings)
                return false;

            // openings counts from 1, so only a processing instruction at the first '<' passes.
            if (startsWith (markup, end, "<?") && openings > 1)
                return false;

            // Every '<!' except a comment or CDATA is refused, and a document type declaration is
            // one of them.
            if (startsWith (markup, end, "<!") && ! startsWith (markup, end, "<!--") && ! startsWith (markup, end, "<![CDATA["))
                return false;
        }

        return true;
    }
}

bool canParseStateTextSafely (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return true;

    // Bytes 4 to 7 are read little-endian. A value with its top bit set turns negative and passes
    // below.
    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return true;

    // Exactly as far as getXmlFromBinary reads, and no further than its parser goes: the first 0.
    const auto* text = static_cast<const char*> (data) + 8;
    // A block of size 20 with length 100 scans 12 bytes.
    const auto numBytes = juce::jmin (sizeInBytes - 8, length);

    if (! juce::CharPointer_UTF8::isValidString (text, numBytes))
        return false;

    const auto* end = std::find (text, text + numBytes, '\0');
    return hasOnlyHarmlessMarkup (text, end) && hasOnlyWellFormedReferences (text, end);
}
