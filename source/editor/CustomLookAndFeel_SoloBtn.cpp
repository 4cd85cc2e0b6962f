/*
 * Draws a solo switch by passing the embedded solo picture and the tick state to drawSwitchFrame,
 * ignoring bounds, enabled, highlight and down flags.
 */
#include "editor/CustomLookAndFeel_SoloBtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_SoloBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                             bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::soloButtonImage_png, BinaryData::soloButtonImage_pngSize, ticked);
}
