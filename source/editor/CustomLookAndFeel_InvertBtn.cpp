/*
 * Draws the polarity switch by passing the embedded invert picture and the tick state to
 * drawSwitchFrame, ignoring bounds, enabled, highlight and down flags.
 */
#include "editor/CustomLookAndFeel_InvertBtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_InvertBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                               bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::invertButtonImage_png, BinaryData::invertButtonImage_pngSize, ticked);
}
