#include "editor/VorlithAudioProcessorEditor.h"

#include <BinaryData.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
    constexpr int readoutTop = 463;
    constexpr int glyphCount = 11;
    constexpr int minusGlyph = 10;

    // The field holds at most nine characters, so the tenth byte of the buffer always ends it.
    constexpr int maximumFieldWidth = 9;

    juce::Image digitStrip()
    {
        return juce::ImageCache::getFromMemory (BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize);
    }

    juce::Image digitDot()
    {
        return juce::ImageCache::getFromMemory (BinaryData::digitDotImage_png, BinaryData::digitDotImage_pngSize);
    }

    int glyphIndex (char character)
    {
        if (character >= '0' && character <= '9')
            return character - '0';

        return character == '-' ? minusGlyph : 0;
    }

    // Truncation toward zero; values beyond the 32-bit range stop at its ends and NaN shows 0,
    // where a plain conversion would be undefined.
    int truncateToInt (double value)
    {
        if (std::isnan (value))
            return 0;

        constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::lowest());
        constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());
        return static_cast<int> (juce::jlimit (lowest, highest, std::trunc (value)));
    }
}

void VorlithAudioProcessorEditor::drawNumber (juce::Graphics& g, int x, bool asInteger, int fieldWidth, double value)
{
    const auto cellWidth = digitStrip().getWidth();
    const auto width = juce::jlimit (0, maximumFieldWidth, fieldWidth);

    char text[maximumFieldWidth + 1] = {};

    // snprintf keeps the last byte it may write for the terminator, hence the one extra.
    const auto limit = static_cast<size_t> (width + 1);

    if (asInteger)
        std::snprintf (text, limit, "%d", truncateToInt (value));
    else
        std::snprintf (text, limit, "%.1f", value);

    const auto length = static_cast<int> (std::strlen (text));

    if (length == 0)
        return;

    const auto dotWidth = digitDot().getWidth();
    auto pen = x + (width - length) * cellWidth;

    for (int i = 0; i < length; ++i)
    {
        if (i > 0)
            pen += text[i - 1] == '.' ? dotWidth : cellWidth;

        drawDigitGlyph (g, pen, text[i]);
    }
}

void VorlithAudioProcessorEditor::drawDigitGlyph (juce::Graphics& g, int x, char character)
{
    if (character == '.')
    {
        auto dot = digitDot();
        g.drawImage (dot, x, readoutTop, dot.getWidth(), dot.getHeight(), 0, 0, dot.getWidth(), dot.getHeight());
        return;
    }

    auto strip = digitStrip();
    const auto cellWidth = strip.getWidth();
    const auto glyphHeight = strip.getHeight() / glyphCount;

    g.drawImage (strip, x, readoutTop, cellWidth, glyphHeight,
                 0, glyphHeight * glyphIndex (character), cellWidth, glyphHeight);
}
