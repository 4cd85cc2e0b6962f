#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws both polarity switches from invertButtonImage: the off frame when off, the on frame when on. */
class CustomLookAndFeel_InvertBtn : public juce::LookAndFeel_V4
{
public:
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
};
