#include "EditorTestSupport.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    const auto* const display = ::testing::AddGlobalTestEnvironment (new VirtualDisplay);

    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    // Rows of drawn pixels in the window's text area (right of the icon, above the buttons),
    // grouped into bands of touching rows: one band for each line of text that has any pixels.
    std::vector<int> inkPerTextBand (juce::AlertWindow& window)
    {
        int buttonsTop = window.getHeight();

        for (auto* c : window.getChildren())
            if (dynamic_cast<juce::Button*> (c) != nullptr)
                buttonsTop = juce::jmin (buttonsTop, c->getY());

        const auto left = window.getAlertType() == juce::MessageBoxIconType::NoIcon ? 4 : 130;
        const juce::Rectangle<int> area (left, 4, window.getWidth() - 4 - left, buttonsTop - 8);
        const auto image = window.createComponentSnapshot (window.getLocalBounds());
        const auto background = window.findColour (juce::AlertWindow::backgroundColourId);

        std::vector<int> bands;
        bool inBand = false;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            int ink = 0;

            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                const auto difference = std::abs (pixel.getRed() - background.getRed())
                                        + std::abs (pixel.getGreen() - background.getGreen())
                                        + std::abs (pixel.getBlue() - background.getBlue());
                ink += difference > 96 ? 1 : 0;
            }

            if (ink > 0 && ! inBand)
                bands.push_back (0);

            if (ink > 0)
                bands.back() += ink;

            inBand = ink > 0;
        }

        return bands;
    }

    class DialogGlyphs : public ::testing::Test
    {
    protected:
        LocaleVariables japaneseUser { "ja_JP.UTF-8", nullptr, nullptr };
        VorlithAudioProcessor processor;
        std::unique_ptr<VorlithAudioProcessorEditor> editor;
        juce::String stockTypeface;

        void SetUp() override
        {
            juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ({});
            stockTypeface = defaultSansSerifTypefaceName();
            processor.waitForUpdateCheck();
            editor = std::make_unique<VorlithAudioProcessorEditor> (processor);
            editor->stopTimer();
        }

        void TearDown() override
        {
            editor.reset();
            dispatchPendingMessages();
            juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ({});
        }

        juce::AlertWindow* clickLogo (bool updateAvailable)
        {
            processor.updateAvailable.store (updateAvailable);
            logoButton (*editor).triggerClick();
            dispatchPendingMessages();

            for (auto* window : alertWindows())
                if (window->isVisible())
                    return window;

            return nullptr;
        }
    };
}

// With a face that covers Japanese installed the editor draws with it; without one it leaves
// the stock face, whose missing-glyph boxes still show. Either way no text may go blank.
TEST_F (DialogGlyphs, JapaneseAboutBoxAndUpdateNoticeHoldDrawnText)
{
    const auto typeface = defaultSansSerifTypefaceName();

#if VORLITH_WITHOUT_CJK_FONTS
    EXPECT_EQ (typeface, stockTypeface);
#else
    EXPECT_NE (typeface, stockTypeface);
    EXPECT_TRUE (hasGlyphFor (typeface, 0x3042)) << typeface;
#endif

    struct Row
    {
        bool updateAvailable;
        const char* title;
        size_t textLines; // the title's and the message's lines that hold text
    };

    const Row rows[] = {
        { false, u8"Vorlithについて", 7 },
        { true, u8"新しいバージョンのVorlithがリリースされています", 2 },
    };

    for (auto& row : rows)
    {
        auto* window = clickLogo (row.updateAvailable);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), utf8 (row.title));

        const auto bands = inkPerTextBand (*window);
        EXPECT_GE (bands.size(), row.textLines) << typeface << ": " << ::testing::PrintToString (bands);

        // Each band is a line of glyphs, not a stray pixel.
        for (auto ink : bands)
            EXPECT_GE (ink, 100) << typeface;

        window->exitModalState (2);
        dispatchPendingMessages();
    }
}
