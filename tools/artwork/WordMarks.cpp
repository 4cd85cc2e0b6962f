/*
 * Builds the product's word mark as its own transparent picture, and draws the maker's mark
 * straight into a caller's Graphics. productMark turns text into a path, shears and stretches it
 * to fit, draws a bar with the same slant beneath it, and paints the outline before the fill.
 * drawMakerMark splits its area into an emblem square and two stacked text rows, and paints each
 * path with the same shadow and face.
 */
#include "WordMarks.h"

#include "ArtworkKit.h"

namespace WordMarks
{
    // The lettering leans by shearing upright glyphs, so the mark needs no italic font face.
    static constexpr float slant = 0.22f;

    juce::Image productMark()
    {
        juce::Image picture (juce::Image::ARGB, 331, 56, true);
        juce::Graphics g (picture);

        const auto outlineWidth = 2.0f;
        const juce::Rectangle<float> letteringArea (5.0f, 5.0f, 322.0f, 36.0f);
        const juce::Rectangle<float> barArea (5.0f, 44.5f, 322.0f, 6.0f);

        auto lettering = ArtworkKit::textFilling ("Vorlith", { 0.0f, 0.0f, 322.0f, 36.0f });
        // A shear of −0.22 moves each point left by 0.22 times its y, so at y 36 the foot sits 7.9
        // pixels left of the top and the letters lean right. Scaling to fit then stretches the
        // path without keeping proportions, and the half-outline inset keeps the 2-pixel stroke
        // inside the lettering area.
        lettering.applyTransform (juce::AffineTransform::shear (-slant, 0.0f));
        lettering.applyTransform (lettering.getTransformToScaleToFit (letteringArea.reduced (outlineWidth * 0.5f), false));

        juce::Path bar;
        // This is a parallelogram with the lettering's slant: over its 6-pixel height, the top
        // edge is offset 1.32 pixels right of the bottom edge.
        bar.startNewSubPath (barArea.getX() + barArea.getHeight() * slant + 1.0f, barArea.getY());
        bar.lineTo (barArea.getRight() - 0.5f, barArea.getY());
        bar.lineTo (barArea.getRight() - barArea.getHeight() * slant - 0.5f, barArea.getBottom());
        bar.lineTo (barArea.getX() + 0.5f, barArea.getBottom());
        bar.closeSubPath();

        g.setColour (juce::Colour (0xff75777b));
        g.fillPath (bar);
        g.setColour (juce::Colour (0xff1a1b1d));
        g.strokePath (bar, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // The outline is stroked before the silver fill, which then covers its inner half, leaving
        // about one pixel of dark edge outside the letters.
        g.setColour (juce::Colour (0xff141517));
        g.strokePath (lettering, juce::PathStrokeType (outlineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // Polished silver: bright top, a darker horizon a little below the middle, lighter again below.
        juce::ColourGradient silver (juce::Colour (0xfff7f8fa), 0.0f, letteringArea.getY(),
                                     juce::Colour (0xffc9cbcf), 0.0f, letteringArea.getBottom(), false);
        silver.addColour (0.48, juce::Colour (0xffdfe1e4));
        silver.addColour (0.56, juce::Colour (0xff8e9196));
        silver.addColour (0.75, juce::Colour (0xffb4b7bb));
        g.setGradientFill (silver);
        g.fillPath (lettering);

        return picture;
    }

    static juce::Path emblem (juce::Rectangle<float> area)
    {
        // A ring cut by one period of a wave, whose tail leaves the ring at the lower right: a "Q"
        // drawn as a waveform.
        juce::Path shape;
        shape.addEllipse (area.reduced (1.5f));

        juce::Path wave;
        const auto left = area.getX() + 5.0f;
        const auto width = area.getWidth() - 10.0f;
        const auto centreY = area.getCentreY();
        const auto amplitude = area.getHeight() * 0.2f;
        wave.startNewSubPath (left, centreY);

        // Twenty-four straight steps trace one sine period. The y value falls first because screen
        // y grows downward, so for a 40-pixel area the wave rises 8 pixels a quarter of the way
        // along.
        for (auto step = 1; step <= 24; ++step)
        {
            const auto phase = static_cast<float> (step) / 24.0f;
            wave.lineTo (left + width * phase, centreY - amplitude * std::sin (phase * juce::MathConstants<float>::twoPi));
        }

        wave.startNewSubPath (area.getRight() - area.getWidth() * 0.3f, area.getBottom() - area.getHeight() * 0.3f);
        wave.lineTo (area.getRight() - 1.5f, area.getBottom() - 1.5f);

        juce::Path outline;
        // Both shapes become stroked outlines merged into one path, so the caller fills the mark
        // the same way as the text paths.
        juce::PathStrokeType (2.4f).createStrokedPath (outline, shape);
        juce::Path waveOutline;
        juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (waveOutline, wave);
        outline.addPath (waveOutline);
        return outline;
    }

    void drawMakerMark (juce::Graphics& g, juce::Rectangle<float> area)
    {
        auto remaining = area;
        const auto emblemArea = remaining.removeFromLeft (area.getHeight()).reduced (0.5f);
        remaining.removeFromLeft (5.0f);

        // For a 40-pixel height, the name gets the top 22 pixels, a 4-pixel gap follows, and the
        // subtitle fills the last 14.
        auto nameArea = remaining.removeFromTop (area.getHeight() * 0.55f);
        remaining.removeFromTop (area.getHeight() * 0.1f);

        const auto name = ArtworkKit::textFilling ("QUARNET", nameArea);
        const auto subtitle = ArtworkKit::textFilling ("A U D I O", remaining);
        const auto mark = emblem (emblemArea);

        for (const auto* path : { &name, &subtitle, &mark })
        {
            g.setColour (juce::Colour (0xa0000000));
            g.fillPath (*path, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (juce::Colour (0xffc4c6c9));
            g.fillPath (*path);
        }
    }
}
