/*
 * Draws a round lamp button in two states into one transparent picture, with the off frame at y 0
 * and the lit frame at y 138. drawFrame lays down the bezel, then the faceted lens, then the
 * lettering, all in 138 by 138 frame coordinates. The lens takes litColour only when on and a
 * fixed dark grey otherwise, and only the lit lens gets the inner white glow.
 */
#include "LampSwitches.h"

#include "ArtworkKit.h"

namespace LampSwitches
{
    static constexpr int frameSize = 138;
    static constexpr int facetCount = 18;

    static void drawBezel (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // The outer metal shades from light at the top left to dark at the bottom right, and the
        // ring inset by 5 shades the other way. The black disc inset by 9 is the well that the
        // 110-pixel lens sits in.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc9cbce), area.getX(), area.getY(),
                                                 juce::Colour (0xff2d2e30), area.getRight(), area.getBottom(), false));
        g.fillEllipse (area);

        const auto inner = area.reduced (5.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2b2d), inner.getX(), inner.getY(),
                                                 juce::Colour (0xff8d8f92), inner.getRight(), inner.getBottom(), false));
        g.fillEllipse (inner);

        g.setColour (juce::Colour (0xff0c0c0d));
        g.fillEllipse (area.reduced (9.0f));

        g.setColour (juce::Colour (0x90000000));
        g.drawEllipse (area.reduced (0.5f), 1.0f);
    }

    // A lens ground into wedges: alternate wedges catch more light, the rim ring less.
    static void drawLens (juce::Graphics& g, juce::Rectangle<float> lens, juce::Colour base, bool lit)
    {
        const auto centre = lens.getCentre();
        const auto radius = lens.getWidth() * 0.5f;

        g.setColour (base.darker (0.6f));
        g.fillEllipse (lens);

        for (auto facet = 0; facet < facetCount; ++facet)
        {
            // Each wedge spans 2π/18, which is 20 degrees. light is 0.5 + 0.5 cos(from − 2.3), so
            // it stays between 0 and 1, and even wedges get 0.15 more. For facet 0, light ≈ 0.17
            // and shade ≈ 0.21; for facet 6, light ≈ 0.99 and shade ≈ 0.50.
            const auto from = juce::MathConstants<float>::twoPi * static_cast<float> (facet) / facetCount;
            const auto to = juce::MathConstants<float>::twoPi * static_cast<float> (facet + 1) / facetCount;
            const auto light = 0.5f + 0.5f * std::cos (from - 2.3f);
            const auto shade = (facet % 2 == 0 ? 0.15f : 0.0f) + light * 0.35f;

            juce::Path wedge;
            // For the 110-pixel lens, the ring wedge runs from radius 53 inward to 42% of that,
            // about 22. The centre pie below has radius 0.42 × 55, about 23, so it covers the hole
            // with its own dimmer shading.
            wedge.addPieSegment (lens.reduced (2.0f), from, to, 0.42f);
            g.setColour (base.brighter (shade));
            g.fillPath (wedge);

            juce::Path centreFacet;
            centreFacet.addPieSegment (lens.reduced (radius * 0.58f), from, to, 0.0f);
            g.setColour (base.brighter (shade * 0.6f + 0.1f));
            g.fillPath (centreFacet);
        }

        g.setColour (base.darker (0.8f).withAlpha (0.7f));
        g.drawEllipse (lens.reduced (radius * 0.58f), 1.0f);
        g.drawEllipse (lens.reduced (1.0f), 2.0f);

        if (lit)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.55f), centre.x, centre.y,
                                                     base.withAlpha (0.0f), centre.x + radius, centre.y, true));
            g.fillEllipse (lens);
        }

        // The lens's gloss: a soft highlight at the upper left.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (lit ? 0.35f : 0.18f),
                                                 centre.x - radius * 0.45f, centre.y - radius * 0.55f,
                                                 juce::Colours::white.withAlpha (0.0f),
                                                 centre.x - radius * 0.05f, centre.y - radius * 0.05f, true));
        g.fillEllipse (lens.reduced (3.0f));
    }

    static void drawFrame (juce::Graphics& g, const juce::String& lettering, juce::Colour litColour, bool on)
    {
        const juce::Rectangle<float> area (0.0f, 0.0f, static_cast<float> (frameSize), static_cast<float> (frameSize));
        // The half-pixel reduction keeps the one-pixel edge stroke inside the 138-pixel image.
        drawBezel (g, area.reduced (0.5f));

        const auto lens = area.reduced (14.0f);
        drawLens (g, lens, on ? litColour : juce::Colour (0xff3b3d41), on);

        const auto text = ArtworkKit::textCentred (lettering, lens, 19.0f);
        g.setColour (juce::Colour (0xa0000000));
        g.fillPath (text, juce::AffineTransform::translation (0.0f, 1.2f));
        g.setColour (on ? juce::Colours::white : juce::Colour (0xff8c8d90));
        g.fillPath (text);
    }

    juce::Image lamp (const juce::String& lettering, juce::Colour litColour)
    {
        juce::Image picture (juce::Image::ARGB, frameSize, frameSize * 2, true);

        for (const auto on : { false, true })
        {
            juce::Graphics g (picture);
            // A fresh context for each frame, with its origin shifted, lets drawFrame use the same
            // 0 to 138 coordinates for both states.
            g.setOrigin (0, on ? frameSize : 0);
            drawFrame (g, lettering, litColour, on);
        }

        return picture;
    }
}
