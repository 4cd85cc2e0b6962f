#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look-and-feel of the two faders: the knob picture is the whole vertical fader, the slot is
    part of the background picture. Horizontal sliders get a plain two-colour bar.
*/
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Sets the eight colours the faders and any text button given this look-and-feel use.
        Call once, right after construction and before any slider draws with it.
    */
    void applyColourScheme();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
};
