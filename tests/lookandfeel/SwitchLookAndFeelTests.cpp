/*
 * Tests the six picture-switch look-and-feels, each paired with its embedded two-frame picture.
 * The upper half is the off frame and the lower half the on frame, as frameOf picks them. One test
 * checks that the halves really differ. Another calls drawTickBox directly for every tick state,
 * two rectangles and all three flag combinations, and compares each drawing pixel by pixel with
 * the chosen frame. The third paints two toggle buttons sharing one look-and-feel, so each must
 * draw its own toggle state. The suite runs once per switchCases entry, named after it.
 */
#include "editor/PictureSwitchLookAndFeels.h"
#include "lookandfeel/EmbeddedPictures.h"
#include "lookandfeel/PixelChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    struct SwitchCase
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> makeLookAndFeel;
        const char* data;
        int size;
    };

    // Each entry pairs a factory, so every test builds its own look-and-feel, with the picture
    // that class is expected to draw.
    const SwitchCase switchCases[] {
        { "Enable", [] { return std::make_unique<CustomLookAndFeel_EnableBtn>(); },
          BinaryData::enableButtonImage_png, BinaryData::enableButtonImage_pngSize },
        { "Normal", [] { return std::make_unique<CustomLookAndFeel_NormalBtn>(); },
          BinaryData::normalButtonImage_png, BinaryData::normalButtonImage_pngSize },
        { "TypeA", [] { return std::make_unique<CustomLookAndFeel_TypeABtn>(); },
          BinaryData::typeAButtonImage_png, BinaryData::typeAButtonImage_pngSize },
        { "TypeN", [] { return std::make_unique<CustomLookAndFeel_TypeNBtn>(); },
          BinaryData::typeNButtonImage_png, BinaryData::typeNButtonImage_pngSize },
        { "Solo", [] { return std::make_unique<CustomLookAndFeel_SoloBtn>(); },
          BinaryData::soloButtonImage_png, BinaryData::soloButtonImage_pngSize },
        { "Invert", [] { return std::make_unique<CustomLookAndFeel_InvertBtn>(); },
          BinaryData::invertButtonImage_png, BinaryData::invertButtonImage_pngSize },
    };

    juce::Rectangle<int> frameOf (const juce::Image& picture, bool on)
    {
        // Integer division means that for an odd height such as 41, each frame is 20 rows and the
        // last row belongs to neither.
        const auto frameHeight = picture.getHeight() / 2;
        return { 0, on ? frameHeight : 0, picture.getWidth(), frameHeight };
    }

    class SwitchFrames : public ::testing::TestWithParam<SwitchCase>
    {};

    TEST_P (SwitchFrames, offAndOnFramesDiffer)
    {
        const auto picture = decodedPicture (GetParam().data, GetParam().size);
        const auto offFrame = picture.getClippedImage (frameOf (picture, false));
        const auto onFrame = picture.getClippedImage (frameOf (picture, true));

        // More than a quarter of the pixels must differ; for a 40 by 20 frame that means over 200
        // mismatches.
        EXPECT_GT (countMismatches (offFrame, onFrame, onFrame.getBounds(), {}), offFrame.getWidth() * offFrame.getHeight() / 4);
    }

    // Whatever rectangle and button state JUCE passes, only `ticked` picks the frame, and the frame
    // lands unscaled at the top left corner.
    TEST_P (SwitchFrames, tickBoxDrawsTheFrameOfTheTickedStateAtTheCorner)
    {
        const auto lookAndFeel = GetParam().makeLookAndFeel();
        const auto picture = decodedPicture (GetParam().data, GetParam().size);
        juce::ToggleButton button;
        // The 12 extra pixels each way leave a margin around the frame. Any drawing there fails to
        // match the expected transparent ground and counts as a mismatch.
        button.setBounds (0, 0, picture.getWidth() + 12, picture.getHeight() / 2 + 12);

        const juce::Rectangle<float> rectangles[] { { 4.0f, 7.0f, 20.0f, 20.0f }, { 30.0f, 2.0f, 3.0f, 90.0f } };

        for (const auto ticked : { false, true })
        {
            // The three low bits of states feed the three flags after ticked, so all eight
            // combinations are drawn. Bit 0 also alternates between the two rectangles, neither of
            // which matches the frame's own bounds.
            for (auto states = 0; states < 8; ++states)
            {
                const auto& area = rectangles[states % 2];
                auto image = blankImage (button.getWidth(), button.getHeight());
                {
                    // The Graphics lives in its own scope so it is destroyed before the image is
                    // inspected.
                    juce::Graphics g (image);
                    lookAndFeel->drawTickBox (g, button, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                              ticked, (states & 1) != 0, (states & 2) != 0, (states & 4) != 0);
                }

                EXPECT_EQ (countMismatches (image, picture, frameOf (picture, ticked), {}), 0)
                    << (ticked ? "on" : "off") << ", states " << states;
            }
        }
    }

    // Two toggle buttons sharing one look-and-feel object, as the solo and invert pairs do.
    TEST_P (SwitchFrames, toggleButtonsShowTheirOwnStateThroughOneSharedLookAndFeel)
    {
        const auto lookAndFeel = GetParam().makeLookAndFeel();
        const auto picture = decodedPicture (GetParam().data, GetParam().size);
        const auto frame = frameOf (picture, false);

        juce::ToggleButton left, right;

        for (auto* button : { &left, &right })
        {
            // Each button is exactly one frame in size, so the whole painted image is compared
            // with the frame.
            button->setBounds (frame.withZeroOrigin());
            button->setLookAndFeel (lookAndFeel.get());
        }

        // Opposite states on the two buttons: if the shared look-and-feel kept any per-button
        // state, one of them would draw the wrong frame.
        left.setToggleState (true, juce::dontSendNotification);
        right.setToggleState (false, juce::dontSendNotification);

        for (const auto& [button, on] : { std::pair<juce::ToggleButton*, bool> { &left, true }, { &right, false } })
        {
            auto image = blankImage (frame.getWidth(), frame.getHeight());
            juce::Graphics g (image);
            button->paintEntireComponent (g, false);
            EXPECT_EQ (countMismatches (image, picture, frameOf (picture, on), {}), 0) << (on ? "on" : "off");
        }

        // Detaches both buttons from the shared look-and-feel before either the buttons or the
        // look-and-feel object is destroyed.
        left.setLookAndFeel (nullptr);
        right.setLookAndFeel (nullptr);
    }

    INSTANTIATE_TEST_SUITE_P (AllSwitches, SwitchFrames, ::testing::ValuesIn (switchCases),
                              [] (const auto& testInfo) { return std::string (testInfo.param.name); });
}
