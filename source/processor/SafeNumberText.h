#pragma once

#include <juce_core/juce_core.h>

/** True when JUCE's String::getDoubleValue reads this text without overflowing an int.

    JUCE's number reader reads one number at the start of the text. It gathers the significant
    digits of that number's exponent in an int without a limit (leading zeros add nothing), and
    to a positive exponent it adds the count of integer digits it drops after the 18th. So an
    exponent above 2147483647, or one that the dropped digits push above it, overflows. Nothing
    after the number matters, and neither does an 'e' where no number has been read.
*/
bool canReadNumberSafely (const juce::String& text);
