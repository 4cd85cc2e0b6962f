/*
 * Draws the off or on half of a two-frame switch picture at natural size; a 40 by 60 picture gives
 * 30-pixel frames, with the on frame from row 30.
 */
#include "editor/SwitchFrame.h"

void drawSwitchFrame (juce::Graphics& g, const void* pngData, int pngSize, bool on)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    const auto picture = juce::ImageCache::getFromMemory (pngData, pngSize);
    const auto width = picture.getWidth();
    const auto frameHeight = picture.getHeight() / 2;
    const auto sourceY = on ? frameHeight : 0;

    g.drawImage (picture, 0, 0, width, frameHeight, 0, sourceY, width, frameHeight);
}
