/*
 * Draws the tick box as the enable button picture through drawSwitchFrame, chosen by the ticked
 * state alone; size, highlight, down and enabled arguments are ignored.
 */
#include "editor/CustomLookAndFeel_EnableBtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_EnableBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                               bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::enableButtonImage_png, BinaryData::enableButtonImage_pngSize, ticked);
}
