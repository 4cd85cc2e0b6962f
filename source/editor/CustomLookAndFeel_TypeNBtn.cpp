/*
 * Draws the Type N switch by passing the embedded picture and the tick state to drawSwitchFrame,
 * ignoring bounds, enabled, highlight and down flags.
 */
#include "editor/CustomLookAndFeel_TypeNBtn.h"

#include "editor/SwitchFrame.h"

#include <BinaryData.h>

void CustomLookAndFeel_TypeNBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                              bool ticked, bool, bool, bool)
{
    drawSwitchFrame (g, BinaryData::typeNButtonImage_png, BinaryData::typeNButtonImage_pngSize, ticked);
}
