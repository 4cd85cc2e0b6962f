/*
 * Draws the Type A switch by passing the embedded picture and the tick state to drawSwitchFrame,
 * ignoring bounds, enabled, highlight and down flags.
 */
#include "editor/CustomLookAndFeel_TypeABtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_TypeABtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                              bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::typeAButtonImage_png, BinaryData::typeAButtonImage_pngSize, ticked);
}
