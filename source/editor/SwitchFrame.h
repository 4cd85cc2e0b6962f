#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws one frame of a two-frame switch picture (off above, on below) one to one at the
    component's top left corner.
*/
void drawSwitchFrame (juce::Graphics&, const void* pngData, int pngSize, bool on);
