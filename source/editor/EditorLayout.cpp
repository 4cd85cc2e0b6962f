/*
 * Places the editor's buttons and faders at fixed pixel coordinates, sizing each from its embedded
 * picture, and paints the background and the two numeric readouts. Switches are half their
 * picture's height because each picture stacks the off frame above the on frame.
 */
#include "editor/VorlithAudioProcessorEditor.h"

#include <BinaryData.h>

namespace
{
    juce::Image picture (const void* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    // A switch picture holds its off frame above its on frame.
    void placeSwitch (juce::Component& button, const juce::Image& frames, int x, int y)
    {
        // Example: a 100x60 picture gives a 100x30 button, one frame tall.
        button.setBounds (x, y, frames.getWidth(), frames.getHeight() / 2);
    }
}

void VorlithAudioProcessorEditor::resized()
{
    using namespace BinaryData;

    auto logo = picture (logoImage_png, logoImage_pngSize);
    logoButton.setBounds (614, 12, logo.getWidth(), logo.getHeight());

    placeSwitch (*enableButton, picture (enableButtonImage_png, enableButtonImage_pngSize), 21, 17);
    placeSwitch (*normalButton, picture (normalButtonImage_png, normalButtonImage_pngSize), 150, 17);
    placeSwitch (*typeAButton, picture (typeAButtonImage_png, typeAButtonImage_pngSize), 264, 17);
    placeSwitch (*typeNButton, picture (typeNButtonImage_png, typeNButtonImage_pngSize), 377, 17);

    auto solo = picture (soloButtonImage_png, soloButtonImage_pngSize);
    placeSwitch (*soloLButton, solo, 137, 176);
    placeSwitch (*soloRButton, solo, 386, 176);

    auto invert = picture (invertButtonImage_png, invertButtonImage_pngSize);
    placeSwitch (*invertLButton, invert, 137, 340);
    placeSwitch (*invertRButton, invert, 386, 340);

    // Only the fader knob's width is taken; the fader's height is fixed at 264.
    const auto faderWidth = picture (faderKnobImage_png, faderKnobImage_pngSize).getWidth();
    sideSlider->setBounds (692, 142, faderWidth, 264);
    outputSlider->setBounds (820, 142, faderWidth, 264);

    notificationButton.setBounds (930, 6, 24, 24);
}

void VorlithAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    auto background = picture (BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize);
    // The background is scaled into a fixed 960x512 area whatever the picture's own size.
    g.drawImage (background, 0, 0, 960, 512, 0, 0, background.getWidth(), background.getHeight());

    // Side value as an integer in a 3-character field at x 693; output value with one decimal in a
    // 5-character field at x 800.
    drawNumber (g, 693, true, 3, sideReadoutValue);
    drawNumber (g, 800, false, 5, outputReadoutValue);
}
