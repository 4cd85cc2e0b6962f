#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Counts the pixels of `rendered` that differ from what a one-to-one copy of `area` of
// `picture`, placed with its top left corner at `at`, gives over a transparent ground.
inline int countMismatches (const juce::Image& rendered, const juce::Image& picture,
                            juce::Rectangle<int> area, juce::Point<int> at)
{
    auto mismatches = 0;

    for (auto y = 0; y < rendered.getHeight(); ++y)
    {
        for (auto x = 0; x < rendered.getWidth(); ++x)
        {
            const auto source = juce::Point<int> (x, y) - at + area.getPosition();
            const auto expected = area.contains (source) ? picture.getPixelAt (source.x, source.y)
                                                         : juce::Colours::transparentBlack;
            const auto actual = rendered.getPixelAt (x, y);

            // Fully transparent pixels carry no colour.
            const auto same = expected.getAlpha() == 0 ? actual.getAlpha() == 0
                                                       : actual.getARGB() == expected.getARGB();
            mismatches += same ? 0 : 1;
        }
    }

    return mismatches;
}

inline juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}
