#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a switch from a two-frame picture (off above, on below): the frame of the switch's
    state, one to one at the component's top left corner.
*/
class PictureSwitchLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PictureSwitchLookAndFeel (const char* pngData, int pngSize);

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    const char* pictureData;
    int pictureSize;
};

/** The Enable switch: enableButtonImage. */
class CustomLookAndFeel_EnableBtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_EnableBtn();
};

/** The Normal switch: normalButtonImage. */
class CustomLookAndFeel_NormalBtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_NormalBtn();
};

/** The Type A switch: typeAButtonImage. */
class CustomLookAndFeel_TypeABtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_TypeABtn();
};

/** The Type N switch: typeNButtonImage. */
class CustomLookAndFeel_TypeNBtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_TypeNBtn();
};

/** Both solo switches: soloButtonImage. */
class CustomLookAndFeel_SoloBtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_SoloBtn();
};

/** Both invert switches: invertButtonImage. */
class CustomLookAndFeel_InvertBtn : public PictureSwitchLookAndFeel
{
public:
    CustomLookAndFeel_InvertBtn();
};
