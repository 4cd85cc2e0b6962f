/*
 * Draws the faders and sets the colour scheme. drawLinearSlider draws the background first and the
 * thumb after it. The background paints a two-colour bar for horizontal sliders only. The thumb
 * draws the knob image for LinearVertical sliders and leaves every other style to LookAndFeel_V4.
 */
#include "editor/CustomLookAndFeel.h"

#include <BinaryData.h>

void CustomLookAndFeel::applyColourScheme()
{
    // Red marks the filled part of a horizontal bar, and the black track colour marks the rest.
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xffff0000));
    setColour (juce::Slider::thumbColourId, juce::Colour (0xfff2f2f2));
    // An alpha of zero hides the text box outline.
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00ffffff));
    setColour (juce::Slider::trackColourId, juce::Colour (0xff000000));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xffffffff));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));
    // These two copy the colours just set, so the order above matters.
    setColour (juce::TextButton::buttonOnColourId, findColour (juce::TextButton::textColourOffId));
    setColour (juce::TextButton::textColourOnId, findColour (juce::TextButton::buttonColourId));
}

void CustomLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float minSliderPos, float maxSliderPos,
                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Nothing of our own: the fader slot is part of the background picture.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    // The background goes first so the thumb is painted over the bar.
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void CustomLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                    float, float, float,
                                                    juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    // The thumb radius serves as both the bar's thickness and its overhang.
    const auto radius = static_cast<float> (getSliderThumbRadius (slider));

    if (! slider.isHorizontal())
        return;

    // The bar reaches half a radius past each end and is centred vertically. Example: x = 10,
    // width = 100 and radius = 8 give left = 6 and length = 108.
    const auto left = static_cast<float> (x) - radius * 0.5f;
    const auto top = static_cast<float> (y) + static_cast<float> (height) * 0.5f - radius * 0.5f;
    const auto length = static_cast<float> (width) + radius;

    // The fill is taken from the slider's value, not from sliderPos; jmin caps it at the full
    // length.
    const auto proportion = static_cast<float> (slider.valueToProportionOfLength (slider.getValue()));
    const auto filled = juce::jmin (length, proportion * length);

    juce::Path filledPart;
    filledPart.addRectangle (left, top, filled, radius);

    juce::Path rest;
    // The rest starts where the fill ends and has zero width when the bar is full.
    rest.addRectangle (left + filled, top, length - filled, radius);

    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId, false));
    g.fillPath (filledPart);

    g.setColour (slider.findColour (juce::Slider::trackColourId, false));
    g.fillPath (rest);
}

void CustomLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                               float sliderPos, float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle style, juce::Slider& slider)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    const auto radius = static_cast<float> (getSliderThumbRadius (slider));

    if (style != juce::Slider::LinearVertical)
    {
        LookAndFeel_V4::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                               style, slider);
        return;
    }

    // ImageCache keeps the decoded knob image, so repeated paints do not decode it again.
    const auto knob = juce::ImageCache::getFromMemory (BinaryData::faderKnobImage_png,
                                                       BinaryData::faderKnobImage_pngSize);
    const auto knobWidth = knob.getWidth();
    const auto knobHeight = knob.getHeight();
    // The division is on integers before the conversion, so an odd height rounds down: 41 gives
    // 20.
    const auto halfHeight = static_cast<float> (knobHeight / 2);

    // One single-precision operation at a time, in this order, so that the truncation below
    // lands on the same rows everywhere.
    auto a = maxSliderPos - halfHeight;
    // Together these steps compute ((maxSliderPos − halfHeight − radius) / (radius +
    // maxSliderPos)) × sliderPos − radius. Example: maxSliderPos 200, halfHeight 20, radius 10 and
    // sliderPos 105 give 170/210 × 105 − 10 = 75.
    const auto b = radius + maxSliderPos;
    a = a - radius;
    a = a / b;
    a = a * sliderPos;
    a = a - radius;
    // The cast truncates toward zero, so −0.5 becomes 0 instead of −1.
    const auto destY = static_cast<int> (a);

    // The knob is drawn at its own size at x = 0, ignoring the x and width it was given.
    g.drawImage (knob, 0, destY, knobWidth, knobHeight, 0, 0, knobWidth, knobHeight);
}
