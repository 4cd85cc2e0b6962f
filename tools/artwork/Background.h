#pragma once

#include <juce_graphics/juce_graphics.h>

/** The window face, 960 by 512, opaque: worn metal panels with the wells, slots, lettering and
    readout windows the controls sit in, and cabling at both edges.
*/
namespace Background
{
    juce::Image background();
}
