/*
 * Renders a 24 by 24 ImageButton, painted through CustomLookAndFeel_NoticationBtn, into a
 * transparent ARGB image and inspects individual pixels. SetUp gives the button a decoded logo as
 * its pictures, sizes it and installs the look and feel, and TearDown detaches it again. One test
 * checks the drawn red disc and white mark pixel by pixel. The other shows that hovering,
 * pressing, toggling or swapping the pictures leaves every pixel unchanged.
 */
#include "editor/CustomLookAndFeel_NoticationBtn.h"
#include "lookandfeel/EmbeddedPictures.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image renderBadge (juce::ImageButton& badge)
    {
        // The true argument clears the image to transparent, so any pixel the look and feel leaves
        // unpainted keeps alpha 0.
        juce::Image image (juce::Image::ARGB, 24, 24, true);
        juce::Graphics g (image);
        badge.paintEntireComponent (g, false);
        return image;
    }

    juce::Colour colourAt (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y);
    }

    class Badge : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const auto logo = decodedPicture (BinaryData::logoImage_png, BinaryData::logoImage_pngSize);
            badge.setImages (false, true, true, logo, 1.0f, {}, logo, 1.0f, {}, logo, 1.0f, {});
            badge.setBounds (0, 0, 24, 24);
            badge.setLookAndFeel (&lookAndFeel);
        }

        void TearDown() override { badge.setLookAndFeel (nullptr); }

        // Declared before badge, so it is destroyed after the button; TearDown still detaches it
        // first.
        CustomLookAndFeel_NoticationBtn lookAndFeel;
        juce::ImageButton badge;
    };

    TEST_F (Badge, isARedDiscWithAWhiteExclamationMark)
    {
        const auto image = renderBadge (badge);
        const auto red = juce::Colour (0xffff0000).getARGB();
        const auto white = juce::Colour (0xffffffff).getARGB();

        // The stroke covers x 10 to 14, y 4 to 14; the dot y 17 to 21; red between and around.
        for (auto y = 4; y < 14; ++y)
            for (auto x = 10; x < 14; ++x)
                EXPECT_EQ (colourAt (image, x, y).getARGB(), white) << x << ", " << y;

        // As above, the upper bounds are exclusive: the dot is checked on x 10 to 13, y 17 to 20.
        for (auto y = 17; y < 21; ++y)
            for (auto x = 10; x < 14; ++x)
                EXPECT_EQ (colourAt (image, x, y).getARGB(), white) << x << ", " << y;

        // Red points: the gap between stroke and dot, beside the stroke, above and below the mark,
        // left and right of it, and two diagonal points inside the disc.
        for (const auto& [x, y] : { std::pair { 11, 15 }, { 12, 16 }, { 9, 8 }, { 14, 8 }, { 12, 2 }, { 12, 22 }, { 2, 12 }, { 21, 12 }, { 6, 6 }, { 17, 17 } })
            EXPECT_EQ (colourAt (image, x, y).getARGB(), red) << x << ", " << y;

        // Outside the disc of diameter 24 the corners stay clear.
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 23, 0 }, { 0, 23 }, { 23, 23 } })
            EXPECT_EQ (colourAt (image, x, y).getAlpha(), 0) << x << ", " << y;

        // The disc's rim touches the middle of each side.
        for (const auto& [x, y] : { std::pair { 0, 12 }, { 23, 12 }, { 12, 0 }, { 12, 23 } })
            EXPECT_GT (colourAt (image, x, y).getAlpha(), 128) << x << ", " << y;
    }

    TEST_F (Badge, looksTheSameHoveredPressedToggledOrWithoutItsPicture)
    {
        const auto reference = renderBadge (badge);

        // ASSERT_EQ here returns only from the lambda. A mismatch stops comparing that image, but
        // the test goes on to the next state.
        const auto expectSameAsReference = [&reference] (const juce::Image& image, const char* what) {
            for (auto y = 0; y < 24; ++y)
                for (auto x = 0; x < 24; ++x)
                    ASSERT_EQ (image.getPixelAt (x, y).getARGB(), reference.getPixelAt (x, y).getARGB()) << what;
        };

        badge.setState (juce::Button::buttonOver);
        expectSameAsReference (renderBadge (badge), "hovered");

        badge.setState (juce::Button::buttonDown);
        expectSameAsReference (renderBadge (badge), "pressed");

        badge.setState (juce::Button::buttonNormal);
        badge.setToggleState (true, juce::dontSendNotification);
        expectSameAsReference (renderBadge (badge), "toggled");

        juce::Image other (juce::Image::ARGB, 5, 3, true);
        other.clear (other.getBounds(), juce::Colours::green);
        // A smaller green picture, with other opacities and a blue overlay colour, must still draw
        // identically.
        badge.setImages (false, false, false, other, 0.2f, juce::Colours::blue, other, 0.5f, {}, other, 1.0f, {});
        expectSameAsReference (renderBadge (badge), "another picture");
    }
}
