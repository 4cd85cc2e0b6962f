#pragma once

#include <juce_graphics/juce_graphics.h>

/** Small drawing helpers shared by every picture of the artwork generator. */
namespace ArtworkKit
{
    /** The typeface every lettering uses: JUCE's default sans-serif face of this machine. */
    juce::Font letteringFont (float height, int styleFlags = juce::Font::bold);

    /** The outline of a text, stretched so that its ink exactly fills the given area. */
    juce::Path textFilling (const juce::String& text, juce::Rectangle<float> area,
                            int styleFlags = juce::Font::bold);

    /** The outline of a text at its natural proportions, centred in the given area. */
    juce::Path textCentred (const juce::String& text, juce::Rectangle<float> area,
                            float height, int styleFlags = juce::Font::bold);

    /** Blurs a copy of the image and returns it with its alpha scaled: a soft glow or shadow. */
    juce::Image blurred (const juce::Image& source, float radius, float strength);

    /** Adds fine deterministic grain, plus horizontal brushing streaks, to an area; black stays black. */
    void addGrain (juce::Image& image, juce::Rectangle<int> area, float amount, int seed);

    /** A flat-head screw seen from the front, with its slot at the given angle. */
    void drawScrew (juce::Graphics&, juce::Point<float> centre, float radius, float slotAngle);

    /** A dark metal plate with bevelled edges and a screw in each corner. */
    void drawPanel (juce::Graphics&, juce::Rectangle<float> area, juce::Colour base, bool screws);

    /** A sunken area: the fill with a dark upper-left inner edge and a light lower-right lip. */
    void drawRecess (juce::Graphics&, const juce::Path& shape, juce::Colour fill);
}
