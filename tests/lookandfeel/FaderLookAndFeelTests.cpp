/*
 * Pixel tests for CustomLookAndFeel's slider drawing. A vertical fader must show only the knob
 * picture, at a row derived from the slider position. A horizontal slider draws a red filled bar
 * and a black rest. Vertical faders get no track, other styles fall back to LookAndFeel_V4's
 * thumb, and applyColourScheme sets fixed colours. Sliders are painted whole or by calling a
 * look-and-feel method directly into a blank image, then compared with countMismatches. Every
 * slider is detached with setLookAndFeel (nullptr) before its test ends.
 */
#include "editor/CustomLookAndFeel.h"
#include "lookandfeel/EmbeddedPictures.h"
#include "lookandfeel/PixelChecks.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image knobPicture()
    {
        return decodedPicture (BinaryData::faderKnobImage_png, BinaryData::faderKnobImage_pngSize);
    }

    // A fader as the editor makes it: 44 by 264, vertical, no text box, 0 to 1 in steps of 0.001.
    std::unique_ptr<juce::Slider> makeFader (juce::LookAndFeel& lookAndFeel, double value)
    {
        // Bounds must be set before render, which sizes its image from them.
        auto fader = std::make_unique<juce::Slider>();
        fader->setSliderStyle (juce::Slider::LinearVertical);
        // A step of 0.001 snaps values to thousandths; the tested values 0, 0.25, 0.5, 0.75 and 1
        // are all exact.
        fader->setRange (0.0, 1.0, 0.001);
        fader->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        fader->setBounds (0, 0, 44, 264);
        fader->setLookAndFeel (&lookAndFeel);
        // dontSendNotification keeps listeners out of it; only the stored value matters for
        // painting.
        fader->setValue (value, juce::dontSendNotification);
        return fader;
    }

    // Paints the component and its children with alpha respected (false = don't ignore alpha) into
    // a transparent image of the component's size.
    juce::Image render (juce::Component& component)
    {
        auto image = blankImage (component.getWidth(), component.getHeight());
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    // One fader position: value is used when painting a whole fader, sliderPos when calling
    // drawLinearSliderThumb directly, and knobTop is the expected row of the knob picture's top
    // edge.
    struct KnobRow
    {
        double value;
        // sliderPos = 12 + (1 - value) * 240, e.g. value 0.75 gives 12 + 60 = 72.
        float sliderPos;
        // Worked: for P = 132, 206 / 264 * 132 - 12 = 91. For P = 12, 9.36 - 12 = -2.64 truncates
        // to -2. For P = 252, 196.64 - 12 = 184.64 gives 184.
        int knobTop;
    };

    // Knob tops worked out by hand from trunc ((252 - 34 - 12) / (252 + 12) * P - 12).
    const KnobRow knobRows[] {
        { 1.0, 12.0f, -2 },
        { 0.75, 72.0f, 44 },
        { 0.5, 132.0f, 91 },
        { 0.25, 192.0f, 137 },
        { 0.0, 252.0f, 184 },
    };

    class KnobPosition : public ::testing::TestWithParam<KnobRow>
    {};

    TEST_P (KnobPosition, faderShowsOnlyTheKnobPictureWithItsTopAtTheWorkedRow)
    {
        const auto row = GetParam();
        CustomLookAndFeel lookAndFeel;
        // The whole-fader test applies the colour scheme first, as the editor's faders would have
        // it.
        lookAndFeel.applyColourScheme();
        auto fader = makeFader (lookAndFeel, row.value);

        const auto image = render (*fader);
        const auto knob = knobPicture();

        // Zero mismatches with the knob at column 0 and row knobTop, and some mismatches one row
        // up or down, pin the knob to exactly that row.
        EXPECT_EQ (countMismatches (image, knob, knob.getBounds(), { 0, row.knobTop }), 0);
        // One row off is visible: rounding down instead of toward zero would put the top at -3.
        EXPECT_GT (countMismatches (image, knob, knob.getBounds(), { 0, row.knobTop - 1 }), 0);
        EXPECT_GT (countMismatches (image, knob, knob.getBounds(), { 0, row.knobTop + 1 }), 0);

        fader->setLookAndFeel (nullptr);
    }

    // The track rectangle (x 17, y -40, 3 by 999) and minimum position 500 are far from the
    // fader's real ones, while sliderPos and the maximum 252 are kept. The knob must still land at
    // the same row, and this holds without applyColourScheme.
    TEST_P (KnobPosition, thumbIgnoresTheTrackAreaAndMinimumPosition)
    {
        const auto row = GetParam();
        CustomLookAndFeel lookAndFeel;
        auto fader = makeFader (lookAndFeel, row.value);

        auto image = blankImage (44, 264);
        {
            juce::Graphics g (image);
            lookAndFeel.drawLinearSliderThumb (g, 17, -40, 3, 999, row.sliderPos, 500.0f, 252.0f,
                                               juce::Slider::LinearVertical, *fader);
        }

        const auto knob = knobPicture();
        EXPECT_EQ (countMismatches (image, knob, knob.getBounds(), { 0, row.knobTop }), 0);

        fader->setLookAndFeel (nullptr);
    }

    INSTANTIATE_TEST_SUITE_P (WorkedRows, KnobPosition, ::testing::ValuesIn (knobRows));

    // Both faders share one look-and-feel, so any position cached in it would show up here: 1.0
    // must give top -2 and 0.25 must give 137, as in the worked rows.
    TEST (FaderLookAndFeel, twoFadersSharingOneLookAndFeelShowTheirOwnValues)
    {
        CustomLookAndFeel lookAndFeel;
        lookAndFeel.applyColourScheme();
        auto side = makeFader (lookAndFeel, 1.0);
        auto output = makeFader (lookAndFeel, 0.25);
        const auto knob = knobPicture();

        EXPECT_EQ (countMismatches (render (*side), knob, knob.getBounds(), { 0, -2 }), 0);
        EXPECT_EQ (countMismatches (render (*output), knob, knob.getBounds(), { 0, 137 }), 0);

        side->setLookAndFeel (nullptr);
        output->setLookAndFeel (nullptr);
    }

    // Each pair names one colour id and its exact ARGB; the id is streamed in hex so a failure
    // shows which one.
    TEST (FaderLookAndFeel, colourSchemeCopiesTheTextButtonColoursInOrder)
    {
        CustomLookAndFeel lookAndFeel;
        lookAndFeel.applyColourScheme();

        const std::pair<int, juce::uint32> expected[] {
            { juce::Slider::rotarySliderFillColourId, 0xffff0000 },
            { juce::Slider::thumbColourId, 0xfff2f2f2 },
            { juce::Slider::textBoxOutlineColourId, 0x00ffffff },
            { juce::Slider::trackColourId, 0xff000000 },
            { juce::TextButton::buttonColourId, 0xffffffff },
            { juce::TextButton::textColourOffId, 0xffff0000 },
            { juce::TextButton::buttonOnColourId, 0xffff0000 },
            { juce::TextButton::textColourOnId, 0xffffffff },
        };

        for (const auto& [colourId, argb] : expected)
            EXPECT_EQ (lookAndFeel.findColour (colourId).getARGB(), argb) << "colour id " << std::hex << colourId;
    }

    // A horizontal slider's bar: a red part from the left, a black rest, r thick and centred.
    struct TrackCase
    {
        // The slider's value; the expected red length is value * 172, e.g. 0.25 gives 43.
        double value;
        float filled; // expected red length of the 172-pixel bar
    };

    class HorizontalTrack : public ::testing::TestWithParam<TrackCase>
    {};

    // Worked for 0.25: the bar runs from x 14 to 185, so red covers x 14 to 56 (redEnd 57) and
    // black covers x 57 to 185.
    TEST_P (HorizontalTrack, drawsRedFilledPartAndBlackRest)
    {
        const auto trackCase = GetParam();
        CustomLookAndFeel lookAndFeel;
        lookAndFeel.applyColourScheme();

        juce::Slider slider;
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setRange (0.0, 1.0);
        slider.setBounds (0, 0, 200, 40); // thumb radius min (12, 40 / 2) = 12
        slider.setLookAndFeel (&lookAndFeel);
        slider.setValue (trackCase.value, juce::dontSendNotification);

        // Track area x 20, y 10, 160 by 20: bar from x 14 to 186, y 14 to 26.
        auto image = blankImage (200, 40);
        {
            juce::Graphics g (image);
            // sliderPos, minimum and maximum are all 0, so the red length can only come from the
            // slider's own value.
            lookAndFeel.drawLinearSliderBackground (g, 20, 10, 160, 20, 0.0f, 0.0f, 0.0f,
                                                    juce::Slider::LinearHorizontal, slider);
        }

        const auto redEnd = 14 + juce::roundToInt (trackCase.filled);

        for (auto y = 0; y < 40; ++y)
        {
            for (auto x = 0; x < 200; ++x)
            {
                const auto inBar = x >= 14 && x < 186 && y >= 14 && y < 26;
                // Outside the bar, every pixel must stay transparent; inside, each pixel must be
                // exactly red or black, with no blended edge.
                const auto expected = ! inBar ? juce::Colours::transparentBlack
                                              : (x < redEnd ? juce::Colour (0xffff0000) : juce::Colour (0xff000000));
                // ASSERT stops at the first wrong pixel rather than reporting thousands.
                ASSERT_EQ (image.getPixelAt (x, y).getARGB(), expected.getARGB()) << "at " << x << ", " << y;
            }
        }

        slider.setLookAndFeel (nullptr);
    }

    // The ends are covered too: 0.0 leaves no red, and 1.0 fills all 172 pixels.
    INSTANTIATE_TEST_SUITE_P (Values, HorizontalTrack,
                              ::testing::Values (TrackCase { 0.0, 0.0f }, TrackCase { 0.25, 43.0f },
                                                 TrackCase { 0.5, 86.0f }, TrackCase { 1.0, 172.0f }));

    TEST (FaderLookAndFeel, verticalSliderDrawsNoTrack)
    {
        CustomLookAndFeel lookAndFeel;
        lookAndFeel.applyColourScheme();
        auto fader = makeFader (lookAndFeel, 0.5);

        auto image = blankImage (44, 264);
        {
            juce::Graphics g (image);
            // The same arguments as the knob row of the drawing-quality tests.
            lookAndFeel.drawLinearSliderBackground (g, 0, 12, 44, 240, 132.0f, 12.0f, 252.0f,
                                                    juce::Slider::LinearVertical, *fader);
        }

        // Compared against an empty Image, zero mismatches states that nothing was drawn.
        EXPECT_EQ (countMismatches (image, juce::Image(), {}, {}), 0);
        fader->setLookAndFeel (nullptr);
    }

    // The inherited thumb: JUCE's classic glass sphere, sized by the V4 thumb radius.
    TEST (FaderLookAndFeel, otherStylesGetTheInheritedThumbInLightGrey)
    {
        CustomLookAndFeel lookAndFeel;
        lookAndFeel.applyColourScheme();

        // Gives the plain V4 look-and-feel the same thumb colour applyColourScheme sets, so both
        // draw the same sphere.
        juce::LookAndFeel_V4 classic;
        classic.setColour (juce::Slider::thumbColourId, juce::Colour (0xfff2f2f2));

        juce::Slider slider;
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setRange (0.0, 1.0);
        slider.setBounds (0, 0, 200, 40);
        slider.setLookAndFeel (&lookAndFeel);

        auto ours = blankImage (200, 40);
        auto expected = blankImage (200, 40);
        {
            juce::Graphics g (ours);
            // sliderPos 100 puts the thumb at the centre of the 200-wide slider, on the same
            // arguments as the reference.
            lookAndFeel.drawLinearSliderThumb (g, 12, 0, 176, 40, 100.0f, 12.0f, 188.0f,
                                               juce::Slider::LinearHorizontal, slider);
        }
        {
            juce::Graphics g (expected);
            classic.drawLinearSliderThumb (g, 12, 0, 176, 40, 100.0f, 12.0f, 188.0f,
                                           juce::Slider::LinearHorizontal, slider);
        }

        // Every pixel of the two images must match.
        EXPECT_EQ (countMismatches (ours, expected, expected.getBounds(), {}), 0);

        // The thumb's centre must be opaque and brighter than 0.6, which rules out an empty or
        // dark drawing passing the comparison above.
        const auto centre = ours.getPixelAt (100, 20);
        EXPECT_EQ (centre.getAlpha(), 255);
        EXPECT_GT (centre.getBrightness(), 0.6f);

        slider.setLookAndFeel (nullptr);
    }
}
