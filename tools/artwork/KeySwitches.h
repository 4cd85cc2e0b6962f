#pragma once

#include <juce_graphics/juce_graphics.h>

/** The square and oblong push keys of the top strip: two frames, off above and on below. */
namespace KeySwitches
{
    /** 54 by 108: the square key with a lightning bolt, lit red-orange when on. */
    juce::Image enableKey();

    /** 96 by 108: the oblong key with the given lettering, lit green when on. */
    juce::Image letteredKey (const juce::String& lettering);
}
