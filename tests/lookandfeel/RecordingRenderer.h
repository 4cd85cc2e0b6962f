#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A software renderer that also records the resampling quality in force at every picture it
// draws, the picture's size and the transform it is drawn with.
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct DrawnPicture
    {
        juce::Graphics::ResamplingQuality quality;
        int width, height;
        juce::AffineTransform transform;
    };

    explicit RecordingRenderer (const juce::Image& target)
        : juce::LowLevelGraphicsSoftwareRenderer (target)
    {}

    void setInterpolationQuality (juce::Graphics::ResamplingQuality newQuality) override
    {
        quality = newQuality;
        juce::LowLevelGraphicsSoftwareRenderer::setInterpolationQuality (newQuality);
    }

    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override
    {
        drawn.push_back ({ quality, image.getWidth(), image.getHeight(), transform });
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, transform);
    }

    juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
    std::vector<DrawnPicture> drawn;
};
