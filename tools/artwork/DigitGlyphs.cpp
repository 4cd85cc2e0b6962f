#include "DigitGlyphs.h"

#include "ArtworkKit.h"

namespace DigitGlyphs
{
    static const juce::Colour amber (255, 154, 45);
    static constexpr int cellWidth = 16;
    static constexpr int cellHeight = 22;

    // Seven blocky segments, each 3 pixels thick, within x 2 to 12 and y 2 to 19 of the cell:
    // top, upper right, lower right, bottom, lower left, upper left, middle.

    static const juce::Rectangle<int> segmentArea[] {
        { 2, 2, 11, 3 },
        { 10, 2, 3, 10 },
        { 10, 9, 3, 11 },
        { 2, 17, 11, 3 },
        { 2, 9, 3, 11 },
        { 2, 2, 3, 10 },
        { 2, 9, 11, 3 },
    };

    // Bit n set means segment n is lit; the last entry is the minus sign.
    static constexpr int glyphSegments[] { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x40 };

    // Draws the lit shape with a faint glow of its own colour around it.
    static juce::Image withGlow (const juce::Image& body)
    {
        juce::Image picture (juce::Image::ARGB, body.getWidth(), body.getHeight(), true);
        juce::Graphics g (picture);
        g.drawImageAt (ArtworkKit::blurred (body, 1.0f, 0.8f), 0, 0);
        g.drawImageAt (body, 0, 0);
        return picture;
    }

    static juce::Image glyph (int segments)
    {
        juce::Image body (juce::Image::ARGB, cellWidth, cellHeight, true);
        juce::Graphics g (body);
        g.setColour (amber);

        for (auto segment = 0; segment < 7; ++segment)
            if ((segments & (1 << segment)) != 0)
                g.fillRect (segmentArea[segment]);

        return withGlow (body);
    }

    juce::Image strip()
    {
        juce::Image picture (juce::Image::ARGB, cellWidth, cellHeight * 11, true);
        juce::Graphics g (picture);

        for (auto index = 0; index < 11; ++index)
            g.drawImageAt (glyph (glyphSegments[index]), 0, index * cellHeight);

        return picture;
    }

    juce::Image dot()
    {
        juce::Image body (juce::Image::ARGB, 8, cellHeight, true);
        {
            juce::Graphics g (body);
            g.setColour (amber);
            g.fillRect (3, 18, 2, 2);
        }
        return withGlow (body);
    }
}
