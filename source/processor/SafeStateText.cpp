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
        return (size_t) (end - text) >= length && std::memcmp (text, prefix, length) == 0;
    }

    // JUCE's number reader gathers an exponent's digits in an int without a limit.
    bool hasOverlongExponent (const char* text, const char* end)
    {
        constexpr int maxExponentDigits = 9;

        for (auto* c = text; c != end; ++c)
        {
            if (*c != 'e' && *c != 'E')
                continue;

            auto* digits = c + 1;

            if (digits != end && (*digits == '+' || *digits == '-'))
                ++digits;

            auto* digitsEnd = std::find_if (digits, end, [] (char d) { return d < '0' || d > '9'; });

            if (digitsEnd - digits > maxExponentDigits)
                return true;
        }

        return false;
    }

    // JUCE steps past whatever ends a hexadecimal character reference, the end of the text too.
    bool hasUnclosedCharacterReference (const char* text, const char* end)
    {
        static constexpr const char* referenceStart = "&#";

        for (auto* c = std::search (text, end, referenceStart, referenceStart + 2); c != end;
             c = std::search (c + 1, end, referenceStart, referenceStart + 2))
        {
            auto* body = c + 2;

            if (body != end && (*body == 'x' || *body == 'X'))
                ++body;

            if (std::find_if (body, end, [] (char d) { return ! juce::CharacterFunctions::isLetterOrDigit (d); }) == end)
                return true;
        }

        return false;
    }

    bool hasOnlyHarmlessMarkup (const char* text, const char* end)
    {
        int openings = 0;

        for (auto* markup = std::find (text, end, '<'); markup != end; markup = std::find (markup + 1, end, '<'))
        {
            if (++openings > maxMarkupOpenings)
                return false;

            if (startsWith (markup, end, "<?") && openings > 1)
                return false;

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

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return true;

    // Exactly as far as getXmlFromBinary reads, and no further than its parser goes: the first 0.
    const auto* text = static_cast<const char*> (data) + 8;
    const auto numBytes = juce::jmin (sizeInBytes - 8, length);

    if (! juce::CharPointer_UTF8::isValidString (text, numBytes))
        return false;

    const auto* end = std::find (text, text + numBytes, '\0');
    return hasOnlyHarmlessMarkup (text, end) && ! hasOverlongExponent (text, end)
        && ! hasUnclosedCharacterReference (text, end);
}
