/*
 * Checks how the interface language follows the locale: first the mapping from a locale name to a
 * language code, then real environment variables set for a scope through LocaleVariables. For each
 * row of localeRows, the second test checks the language the platform reports, the default
 * typeface the editor installs and the texts its About box shows.
 */
#include "EditorTestSupport.h"

#include "editor/DialogTexts.h"
#include "editor/EditorPlatform.h"
#include "editor/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace EditorTestSupport;

namespace
{
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    // One case: the three variables, where nullptr means unset and an empty string means set but
    // empty, and the language code expected.
    struct LocaleRow
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };

    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
    constexpr LocaleRow localeRows[] = {
        { nullptr, nullptr, "ja_JP.UTF-8", "ja" },
        { nullptr, nullptr, "zh_CN.UTF-8", "zh" },
        { nullptr, nullptr, "C.UTF-8", "en" },
        { nullptr, nullptr, nullptr, "en" },
        { "ja_JP.UTF-8", "zh_CN.UTF-8", "C.UTF-8", "ja" },
        { "C", "ja_JP.UTF-8", "ja_JP.UTF-8", "en" },
        { "", "ja_JP.UTF-8", "zh_CN.UTF-8", "ja" },
        { "", "", "zh_CN.UTF-8", "zh" },
        { nullptr, "POSIX", "ja_JP.UTF-8", "en" },
        { nullptr, "zh_CN.UTF-8", "", "zh" },
    };

    // Names the row in failure traces, telling an unset variable from an empty one.
    std::string describe (const LocaleRow& row)
    {
        auto text = [] (const char* value) { return value == nullptr ? std::string ("unset") : "\"" + std::string (value) + "\""; };
        return "LC_ALL " + text (row.lcAll) + ", LC_MESSAGES " + text (row.lcMessages) + ", LANG " + text (row.lang);
    }

    // A character of the script each language's typeface must cover.
    juce::juce_wchar scriptCharacterFor (const juce::String& language)
    {
        return language == "ja" ? 0x3042 : 0x6c49; // HIRAGANA A, the Han "han"
    }

    // Clicks the logo without an update and gives back the About box.
    juce::AlertWindow* showAboutBox (VorlithAudioProcessorEditor& editor)
    {
        logoButton (editor).triggerClick();
        dispatchPendingMessages();
        auto windows = alertWindows();
        // Any count other than one gives nullptr, which the caller's assertion reports.
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // Ends every open dialog, so the next row's About box is the only window.
    void closeDialogs()
    {
        for (auto* window : alertWindows())
            window->exitModalState (0);

        dispatchPendingMessages();
    }
}

// A locale name gives the letters before its first underscore, dot or at sign, so sr_RS@latin
// gives sr; C, C.UTF-8, POSIX and the empty name give en.
TEST (LocaleLanguage, LanguageCodeOfALocaleName)
{
    const std::pair<const char*, const char*> rows[] = {
        { "ja_JP.UTF-8", "ja" },
        { "ja_JP.eucJP", "ja" },
        { "ja", "ja" },
        { "zh_TW.UTF-8", "zh" },
        { "zh_CN", "zh" },
        { "sr_RS@latin", "sr" },
        { "de_DE.UTF-8", "de" },
        { "C", "en" },
        { "C.UTF-8", "en" },
        { "POSIX", "en" },
        { "", "en" },
    };

    for (auto& [localeName, language] : rows)
        EXPECT_EQ (InterfaceLanguage::fromLocaleName (localeName), language) << localeName;
}

// No language is injected: the editor reads the locale variables that the user set, under
// locales that exist on this machine.
TEST (LocaleLanguage, RealLocalesChooseTheTextsAndTheTypeface)
{
    VorlithAudioProcessor processor;
    processor.waitForUpdateCheck();

    // Clears any typeface set earlier, so stockTypeface is the look-and-feel's own default.
    resetDefaultTypeface();
    const auto stockTypeface = defaultSansSerifTypefaceName();

    for (auto& row : localeRows)
    {
        SCOPED_TRACE (describe (row));
        // Sets this row's variables and restores the earlier values when the iteration ends.
        LocaleVariables variables (row.lcAll, row.lcMessages, row.lang);

        // The locale must exist here, as it does for a user who chose it.
        ASSERT_NE (std::setlocale (LC_ALL, ""), nullptr) << "locale missing: run scripts/locales.sh";
        // Going back to the C locale shows that the language comes from the variables, not from
        // the C library's current locale, and keeps later code on a fixed locale.
        std::setlocale (LC_ALL, "C");

        EXPECT_EQ (EditorPlatform::getDisplayLanguage(), row.language);

        // Each editor starts from the stock typeface, so a face chosen for the previous row cannot
        // pass for this row's choice.
        resetDefaultTypeface();
        VorlithAudioProcessorEditor editor (processor);
        editor.stopTimer();

        const auto typeface = defaultSansSerifTypefaceName();
        const juce::String language (row.language);

        // English keeps the stock face; any other language needs an installed face that draws a
        // character of its script.
        if (language == "en")
        {
            EXPECT_EQ (typeface, stockTypeface);
        }
        else
        {
            EXPECT_NE (typeface, stockTypeface);
            EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (typeface)) << typeface;
            EXPECT_TRUE (hasGlyphFor (typeface, scriptCharacterFor (language))) << typeface;
        }

        auto* about = showAboutBox (editor);
        ASSERT_NE (about, nullptr);
        const auto japanese = language == "ja";
        EXPECT_EQ (about->getName(), japanese ? utf8 (u8"Vorlithについて") : juce::String ("About Vorlith"));
        EXPECT_EQ (about->getDescription(), about->getName() + ". " + DialogTexts::forLanguage (language).aboutText);
        EXPECT_EQ (about->getDescription().contains (utf8 (u8"サウンドデザイン : ")), japanese);
        closeDialogs();
    }

    // Leaves the stock typeface for the tests that follow.
    resetDefaultTypeface();
}
