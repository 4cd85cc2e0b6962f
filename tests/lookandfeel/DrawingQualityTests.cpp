/*
 * Checks that each look-and-feel draw call leaves the graphics context at low resampling quality,
 * and that any picture it draws appears at its natural size with only a vertical shift. Each
 * Drawing row pairs a lambda with the expected picture size and destination row. The lambda builds
 * its own look-and-feel and component. The parameterised test runs the lambda through a Graphics
 * wrapped around a RecordingRenderer, then reads the quality and picture draws the renderer
 * recorded. Rows with a picture width of 0 expect no picture at all.
 */
#include "editor/CustomLookAndFeel.h"
#include "editor/CustomLookAndFeel_NoticationBtn.h"
#include "editor/PictureSwitchLookAndFeels.h"
#include "lookandfeel/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    // One test case. Its name also becomes the gtest parameter name, so it must be unique and made
    // only of letters, digits and underscores.
    struct Drawing
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        // For switches the expected height is one frame, not the whole strip: 54 for the 54 by 108
        // enable picture, 138 for the 138 by 276 lamps.
        int pictureWidth, pictureHeight; // 0: draws no picture
        // Expected vertical translation of the drawn picture; the horizontal translation is always
        // expected to be 0.
        int destinationY;
    };

    // Builds a switch row for one look-and-feel type. The lambda captures only `on`, so each run
    // makes a fresh look-and-feel and ToggleButton, and on and off rows alike expect a translation
    // of 0.
    template <typename SwitchLookAndFeel>
    Drawing switchDrawing (const char* name, int width, int frameHeight, bool on)
    {
        return { name,
                 [on] (juce::Graphics& g) {
                     SwitchLookAndFeel lookAndFeel;
                     juce::ToggleButton button;
                     // Passes ticked = on, enabled, not highlighted and not down, with a fixed
                     // small rectangle.
                     lookAndFeel.drawTickBox (g, button, 3.0f, 5.0f, 7.0f, 9.0f, on, true, false, false);
                 },
                 width, frameHeight, 0 };
    }

    const Drawing drawings[] {
        { "knob",
          [] (juce::Graphics& g) {
              CustomLookAndFeel lookAndFeel;
              juce::Slider fader (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
              fader.setBounds (0, 0, 44, 264);
              // sliderPos 132 is the 0.5 row of the fader tests, whose knob top is 91, hence
              // destinationY 91.
              lookAndFeel.drawLinearSlider (g, 0, 12, 44, 240, 132.0f, 12.0f, 252.0f, juce::Slider::LinearVertical, fader);
          },
          44, 68, 91 },
        { "track",
          [] (juce::Graphics& g) {
              CustomLookAndFeel lookAndFeel;
              juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
              slider.setBounds (0, 0, 100, 30);
              lookAndFeel.drawLinearSliderBackground (g, 10, 0, 80, 30, 50.0f, 10.0f, 90.0f, juce::Slider::LinearHorizontal, slider);
          },
          0, 0, 0 },
        { "badge",
          [] (juce::Graphics& g) {
              CustomLookAndFeel_NoticationBtn lookAndFeel;
              juce::ImageButton badge;
              juce::Colour overlay;
              // A null image is passed; the row still requires the quality to be set, while
              // expecting no picture to be drawn.
              lookAndFeel.drawImageButton (g, nullptr, 0, 0, 24, 24, overlay, 1.0f, badge);
          },
          0, 0, 0 },
        switchDrawing<CustomLookAndFeel_EnableBtn> ("enableOff", 54, 54, false),
        switchDrawing<CustomLookAndFeel_NormalBtn> ("normalOn", 96, 54, true),
        switchDrawing<CustomLookAndFeel_TypeABtn> ("typeAOff", 96, 54, false),
        switchDrawing<CustomLookAndFeel_TypeNBtn> ("typeNOn", 96, 54, true),
        switchDrawing<CustomLookAndFeel_SoloBtn> ("soloOn", 138, 138, true),
        switchDrawing<CustomLookAndFeel_InvertBtn> ("invertOff", 138, 138, false),
    };

    class DrawingQuality : public ::testing::TestWithParam<Drawing>
    {};

    TEST_P (DrawingQuality, setsLowResamplingQualityAndDrawsPicturesOneToOne)
    {
        const auto& drawing = GetParam();
        // 200 by 300 is big enough for the 264-high fader and the 138-wide lamp frames.
        juce::Image target (juce::Image::ARGB, 200, 300, true);
        RecordingRenderer renderer (target);

        {
            juce::Graphics g (renderer);
            drawing.draw (g);
        }

        // Checked for every row, including the ones that draw no picture.
        EXPECT_EQ (renderer.quality, juce::Graphics::lowResamplingQuality);

        if (drawing.pictureWidth == 0)
        {
            EXPECT_TRUE (renderer.drawn.empty());
            return;
        }

        // ASSERT rather than EXPECT, so front() is never reached on an empty list.
        ASSERT_EQ (renderer.drawn.size(), 1u);
        const auto& drawn = renderer.drawn.front();
        EXPECT_EQ (drawn.quality, juce::Graphics::lowResamplingQuality);
        EXPECT_EQ (drawn.width, drawing.pictureWidth);
        EXPECT_EQ (drawn.height, drawing.pictureHeight);
        // A translation-only transform means the picture is drawn one to one, with no scale.
        EXPECT_TRUE (drawn.transform.isOnlyTranslation());
        EXPECT_EQ (drawn.transform.getTranslationX(), 0.0f);
        EXPECT_EQ (drawn.transform.getTranslationY(), static_cast<float> (drawing.destinationY));
    }

    // The name generator turns each row's name into the test's name, e.g.
    // LookAndFeels/DrawingQuality.setsLow.../knob.
    INSTANTIATE_TEST_SUITE_P (LookAndFeels, DrawingQuality, ::testing::ValuesIn (drawings),
                              [] (const auto& testInfo) { return std::string (testInfo.param.name); });
}
