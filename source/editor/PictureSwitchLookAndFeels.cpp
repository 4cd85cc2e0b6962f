/*
 * Gives each picture switch a look-and-feel that draws its toggle button from an embedded
 * two-frame PNG. The subclasses differ only in the picture they pass to the base constructor.
 */
#include "editor/PictureSwitchLookAndFeels.h"

#include <BinaryData.h>

// Only the pointer and size are kept, so the PNG data must outlive this object; the embedded
// binary data does.
PictureSwitchLookAndFeel::PictureSwitchLookAndFeel (const char* pngData, int pngSize)
    : pictureData (pngData)
    , pictureSize (pngSize)
{
}

void PictureSwitchLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                            bool ticked, bool, bool, bool)
{
    // The given bounds are ignored and the frame is drawn at natural size from the top left, so
    // low-quality resampling is enough.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    const auto picture = juce::ImageCache::getFromMemory (pictureData, pictureSize);
    const auto width = picture.getWidth();
    const auto frameHeight = picture.getHeight() / 2;
    // For example, a 40 by 60 picture gives 30-pixel frames: ticked reads rows 30 to 59, unticked
    // rows 0 to 29.
    const auto sourceY = ticked ? frameHeight : 0;

    g.drawImage (picture, 0, 0, width, frameHeight, 0, sourceY, width, frameHeight);
}

CustomLookAndFeel_EnableBtn::CustomLookAndFeel_EnableBtn()
    : PictureSwitchLookAndFeel (BinaryData::enableButtonImage_png, BinaryData::enableButtonImage_pngSize)
{}

CustomLookAndFeel_NormalBtn::CustomLookAndFeel_NormalBtn()
    : PictureSwitchLookAndFeel (BinaryData::normalButtonImage_png, BinaryData::normalButtonImage_pngSize)
{}

CustomLookAndFeel_TypeABtn::CustomLookAndFeel_TypeABtn()
    : PictureSwitchLookAndFeel (BinaryData::typeAButtonImage_png, BinaryData::typeAButtonImage_pngSize)
{}

CustomLookAndFeel_TypeNBtn::CustomLookAndFeel_TypeNBtn()
    : PictureSwitchLookAndFeel (BinaryData::typeNButtonImage_png, BinaryData::typeNButtonImage_pngSize)
{}

CustomLookAndFeel_SoloBtn::CustomLookAndFeel_SoloBtn()
    : PictureSwitchLookAndFeel (BinaryData::soloButtonImage_png, BinaryData::soloButtonImage_pngSize)
{}

CustomLookAndFeel_InvertBtn::CustomLookAndFeel_InvertBtn()
    : PictureSwitchLookAndFeel (BinaryData::invertButtonImage_png, BinaryData::invertButtonImage_pngSize)
{}
