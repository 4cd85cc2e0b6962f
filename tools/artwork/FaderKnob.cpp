#include "FaderKnob.h"

#include "ArtworkKit.h"

namespace FaderKnob
{
    static const juce::Rectangle<float> cap (8.0f, 1.0f, 29.0f, 63.0f);

    // Rows of the cap, top to bottom: a light band, ribbed darker grip, the centre mark, a light
    // band in the lower half and a darker grip at the foot.
    struct Band
    {
        float top, bottom;
        juce::Colour colour;
        bool ribbed;
    };

    static const Band bands[] {
        { 1.0f, 9.0f, juce::Colour (0xffd4d5d7), false },
        { 9.0f, 30.0f, juce::Colour (0xff5f6164), true },
        { 30.0f, 37.0f, juce::Colour (0xff505255), false },
        { 37.0f, 50.0f, juce::Colour (0xffcbcccf), false },
        { 50.0f, 64.0f, juce::Colour (0xff585a5d), true },
    };

    juce::Image knob()
    {
        juce::Image picture (juce::Image::ARGB, 44, 68, true);

        juce::Image shadow (juce::Image::ARGB, 44, 68, true);
        {
            juce::Graphics g (shadow);
            g.setColour (juce::Colours::black);
            g.fillRoundedRectangle (juce::Rectangle<float> (13.0f, 6.0f, 28.0f, 60.0f), 3.0f);
        }

        juce::Graphics g (picture);
        g.drawImageAt (ArtworkKit::blurred (shadow, 0.8f, 0.85f), 0, 0);

        g.saveState();
        juce::Path outline;
        outline.addRoundedRectangle (cap, 2.5f);
        g.reduceClipRegion (outline);

        for (const auto& band : bands)
        {
            const juce::Rectangle<float> area (cap.getX(), band.top, cap.getWidth(), band.bottom - band.top);
            g.setGradientFill (juce::ColourGradient (band.colour.brighter (0.15f), area.getX(), 0.0f,
                                                     band.colour.darker (0.35f), area.getRight(), 0.0f, false));
            g.fillRect (area);

            if (band.ribbed)
            {
                for (auto rib = band.top + 1.0f; rib + 1.0f < band.bottom; rib += 3.0f)
                {
                    g.setColour (juce::Colour (0x70000000));
                    g.fillRect (area.withY (rib).withHeight (1.0f));
                    g.setColour (juce::Colour (0x30ffffff));
                    g.fillRect (area.withY (rib + 1.0f).withHeight (1.0f));
                }
            }
        }

        // The centre mark that the eye reads the setting from.
        g.setColour (juce::Colour (0xfff4f4f4));
        g.fillRect (cap.getX(), 33.0f, cap.getWidth(), 2.0f);

        // Bevel: light left and top edges, dark right and bottom edges.
        g.setColour (juce::Colour (0x60ffffff));
        g.fillRect (cap.withWidth (1.0f));
        g.fillRect (cap.withHeight (1.0f));
        g.setColour (juce::Colour (0x80000000));
        g.fillRect (cap.withX (cap.getRight() - 1.0f).withWidth (1.0f));
        g.fillRect (cap.withY (cap.getBottom() - 1.0f).withHeight (1.0f));
        g.restoreState();

        return picture;
    }
}
