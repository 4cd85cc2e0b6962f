#include "EditorTestSupport.h"
#include "VirtualDisplay.h"

#include "editor/DialogTexts.h"
#include "editor/GlyphFallbackTypeface.h"

#include <gtest/gtest.h>

#include <clocale>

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

    // Clicks the logo with or without a newer version and gives back the dialog it shows.
    juce::AlertWindow* showDialog (VorlithAudioProcessor& processor, VorlithAudioProcessorEditor& editor, bool updateAvailable)
    {
        processor.updateAvailable.store (updateAvailable);
        logoButton (editor).triggerClick();
        dispatchPendingMessages();

        for (auto* window : alertWindows())
            if (window->isVisible())
                return window;

        return nullptr;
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
            resetDefaultTypeface();
            stockTypeface = defaultSansSerifTypefaceName();
            processor.waitForUpdateCheck();
            editor = std::make_unique<VorlithAudioProcessorEditor> (processor);
            editor->stopTimer();
        }

        void TearDown() override
        {
            editor.reset();
            dispatchPendingMessages();
            resetDefaultTypeface();
        }

        juce::AlertWindow* clickLogo (bool updateAvailable)
        {
            return showDialog (processor, *editor, updateAvailable);
        }
    };
}

// With a face that covers Japanese and Latin alike installed the editor draws with it alone;
// with one that covers only Japanese, with that face and a Latin one glyph by glyph; without
// one it leaves the stock face, whose missing-glyph boxes still show. Either way no text may go
// blank.
TEST_F (DialogGlyphs, JapaneseAboutBoxAndUpdateNoticeHoldDrawnText)
{
    const auto typeface = defaultSansSerifTypefaceName();
    const auto* gathered = dynamic_cast<GlyphFallbackTypeface*> (
        juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font()).get());

#if VORLITH_WITHOUT_CJK_FONTS
    EXPECT_EQ (typeface, stockTypeface);
    EXPECT_EQ (gathered, nullptr);
#elif VORLITH_DROID_FALLBACK_FONTS
    ASSERT_NE (gathered, nullptr) << typeface;
    EXPECT_TRUE (typeface.startsWith ("Droid Sans Fallback")) << typeface;

    for (juce::juce_wchar c : std::initializer_list<juce::juce_wchar> { 0x3042, 'V', '1', ':' })
        EXPECT_TRUE (drawsGlyphFor (juce::Font(), c)) << "U+" << juce::String::toHexString ((int) c);
#elif VORLITH_DAMAGED_LATIN_FONTS
    ASSERT_NE (gathered, nullptr) << typeface;
    EXPECT_TRUE (typeface.startsWith ("Droid Sans Fallback")) << typeface;

    // No face can load a Latin letter, so they show as boxes; digits and punctuation come from
    // DejaVu.
    for (juce::juce_wchar c : std::initializer_list<juce::juce_wchar> { 0x3042, '1', ':' })
        EXPECT_TRUE (drawsGlyphFor (juce::Font(), c)) << "U+" << juce::String::toHexString ((int) c);

    EXPECT_FALSE (drawsGlyphFor (juce::Font(), 'V'));
#else
    EXPECT_EQ (gathered, nullptr);
    EXPECT_NE (typeface, stockTypeface);
    EXPECT_TRUE (hasGlyphFor (typeface, 0x3042)) << typeface;
    EXPECT_TRUE (hasGlyphFor (typeface, 'V')) << typeface;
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

namespace
{
    // The characters of the text that the font draws as a missing-glyph box, or not at all,
    // although an installed face has a glyph for them.
    juce::String boxesIn (const juce::String& text, const juce::Font& font)
    {
        juce::String boxes;

        for (auto c : text)
            if (! juce::CharacterFunctions::isWhitespace (c) && someInstalledFaceHas (c) && ! drawsGlyphFor (font, c))
                boxes += juce::String::charToString (c);

        return boxes;
    }

    // The characters of the text that no installed face can draw here, although fontconfig
    // lists them.
    juce::String undrawableIn (const juce::String& text)
    {
#if VORLITH_DAMAGED_LATIN_FONTS
        return text.retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
#else
        juce::ignoreUnused (text);
        return {};
#endif
    }
}

// Every character of both dialogs, under the locales of each language, as the default
// look-and-feel draws the window's title, message and buttons.
TEST (DialogGlyphCoverage, EveryCharacterHasARealGlyphWhereAnInstalledFaceHasOne)
{
    VorlithAudioProcessor processor;
    processor.waitForUpdateCheck();

    for (const auto* locale : { "ja_JP.UTF-8", "zh_CN.UTF-8", "C.UTF-8" })
    {
        SCOPED_TRACE (locale);
        LocaleVariables variables (locale, nullptr, nullptr);
        ASSERT_NE (std::setlocale (LC_ALL, ""), nullptr) << "locale missing: run scripts/locales.sh";
        std::setlocale (LC_ALL, "C");

        resetDefaultTypeface();
        VorlithAudioProcessorEditor editor (processor);
        editor.stopTimer();

        const auto texts = DialogTexts::forLanguage (juce::String (locale).substring (0, 2));
        auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();

        for (auto updateAvailable : { false, true })
        {
            auto* window = showDialog (processor, editor, updateAvailable);
            ASSERT_NE (window, nullptr);

            EXPECT_EQ (boxesIn (window->getName(), lookAndFeel.getAlertWindowTitleFont()), undrawableIn (window->getName())) << window->getName();

            const auto& message = updateAvailable ? texts.noticeMessage : texts.aboutText;
            EXPECT_EQ (boxesIn (message, lookAndFeel.getAlertWindowMessageFont()), undrawableIn (message)) << message;

            for (int result : { 1, 2 })
            {
                if (auto* button = dynamic_cast<juce::TextButton*> (alertButton (*window, result)))
                {
                    const auto font = lookAndFeel.getTextButtonFont (*button, button->getHeight());
                    EXPECT_EQ (boxesIn (button->getButtonText(), font), undrawableIn (button->getButtonText())) << button->getButtonText();
                }
            }

            window->exitModalState (2);
            dispatchPendingMessages();

            for (auto* w : alertWindows())
                w->exitModalState (0);

            dispatchPendingMessages();
        }
    }

    processor.updateAvailable.store (false);
    resetDefaultTypeface();
}
