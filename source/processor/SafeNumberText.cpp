/*
 * Decides whether JUCE can read text as a number without its decimal exponent overflowing an int.
 * It scans the mantissa the way JUCE does, counting integer digits beyond 18 significant ones,
 * then reads any exponent.
 */
#include "processor/SafeNumberText.h"

#include <cstdint>
#include <limits>

bool canReadNumberSafely (const juce::String& text)
{
    constexpr int maxSignificantDigits = 18;
    constexpr auto maxExponent = static_cast<std::int64_t> (std::numeric_limits<int>::max());

    auto c = text.getCharPointer().findEndOfWhitespace();

    if (*c == '-' || *c == '+')
        ++c;

    // The digits as JUCE counts them: leading zeros of the integer part are skipped, and integer
    // digits beyond the significant ones raise the exponent.
    int numSignificantDigits = 0;
    std::int64_t numDroppedDigits = 0;
    bool decimalPointFound = false, leadingZeros = false;

    for (;;)
    {
        if (c.isDigit())
        {
            const auto digit = static_cast<int> (c.getAndAdvance()) - '0';

            // Past 18 significant digits, integer digits each raise the exponent by one, and
            // fraction digits are ignored.
            if (numSignificantDigits >= maxSignificantDigits)
            {
                if (! decimalPointFound)
                    ++numDroppedDigits;

                continue;
            }

            if (! decimalPointFound && numSignificantDigits == 0 && digit == 0)
            {
                leadingZeros = true;
                continue;
            }

            ++numSignificantDigits;
        }
        else if (! decimalPointFound && *c == '.')
        {
            ++c;
            decimalPointFound = true;
        }
        else
        {
            break;
        }
    }

    // Text with no digits, or with no exponent marker, has no exponent to overflow.
    if ((! leadingZeros && numSignificantDigits == 0) || (*c != 'e' && *c != 'E'))
        return true;

    ++c;
    const bool negative = *c == '-';

    if (*c == '-' || *c == '+')
        ++c;

    std::int64_t exponent = 0;

    while (c.isDigit())
    {
        // Stopping as soon as the value passes int's maximum keeps exponent * 10 + 9 within int64.
        exponent = exponent * 10 + (static_cast<int> (c.getAndAdvance()) - '0');

        if (exponent > maxExponent)
            return false;
    }

    // A negative exponent is always accepted. Otherwise, for example, 20 integer digits drop 2, so
    // "e2147483646" gives 2147483648 and is refused.
    return negative || numDroppedDigits + exponent <= maxExponent;
}
