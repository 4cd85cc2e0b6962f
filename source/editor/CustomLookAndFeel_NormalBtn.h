#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the Normal switch from normalButtonImage: the off frame when off, the on frame when on. */
class CustomLookAndFeel_NormalBtn : public juce::LookAndFeel_V4
{
public:
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
};
