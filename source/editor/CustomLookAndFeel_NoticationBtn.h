#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the update badge, a red disc with a white exclamation mark, whatever the button holds
    or does.
*/
class CustomLookAndFeel_NoticationBtn : public juce::LookAndFeel_V4
{
public:
    void drawImageButton (juce::Graphics&, juce::Image*, int imageX, int imageY, int imageW,
                          int imageH, const juce::Colour& overlayColour, float imageOpacity,
                          juce::ImageButton&) override;
};
