/*
 * Draws the Normal switch by passing the embedded normal picture and the tick state to
 * drawSwitchFrame, ignoring bounds, enabled, highlight and down flags.
 */
#include "editor/CustomLookAndFeel_NormalBtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_NormalBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                               bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::normalButtonImage_png, BinaryData::normalButtonImage_pngSize, ticked);
}
