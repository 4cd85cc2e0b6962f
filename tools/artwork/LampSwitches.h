#pragma once

#include <juce_graphics/juce_graphics.h>

/** The round lamp buttons of the left panel: 138 by 276, off above and on below, transparent
    outside the circle.
*/
namespace LampSwitches
{
    juce::Image lamp (const juce::String& lettering, juce::Colour litColour);
}
