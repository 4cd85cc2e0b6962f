#pragma once

#include <juce_graphics/juce_graphics.h>

/** The fader cap, 44 by 68, with its drop shadow, on a transparent ground. */
namespace FaderKnob
{
    juce::Image knob();
}
