#pragma once

#include <juce_graphics/juce_graphics.h>

/** The product's word mark and the maker's logo. */
namespace WordMarks
{
    /** 331 by 56: "Vorlith" in silver italic capitals with a dark outline and a grey underline
        bar, filling x 5 to 326 and y 5 to 50 of a transparent ground.
    */
    juce::Image productMark();

    /** The maker's emblem and name, "QUARNET-AUDIO", filling the given area of a panel. */
    void drawMakerMark (juce::Graphics&, juce::Rectangle<float> area);
}
