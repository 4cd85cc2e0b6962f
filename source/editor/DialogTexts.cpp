/*
 * Builds the About box and update-notice strings in English or Japanese from the plugin's name and
 * version macros, and collects every character those texts use together with printable ASCII.
 * forLanguage picks a builder through InterfaceLanguage::usesJapaneseTexts, and charactersToCover
 * calls it for both "en" and "ja" so that one font can be sought that draws every dialog
 * character.
 */
#include "editor/DialogTexts.h"

#include "editor/InterfaceLanguage.h"

namespace
{
    const char* const productName = JucePlugin_Name;
    const char* const versionString = JucePlugin_VersionString;
    const char* const copyrightNotice = "Copyright (c) 2026 QUARNET-AUDIO";

    // Wrapping in CharPointer_UTF8 makes JUCE decode the Japanese literals as UTF-8 instead of
    // reading the bytes as ASCII.
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    juce::String joinLines (std::initializer_list<juce::String> lines)
    {
        juce::StringArray array;

        for (auto& line : lines)
            array.add (line);

        // The empty braces in the callers' lists become empty strings and so show as blank lines
        // between the joined ones.
        return array.joinIntoString ("\n");
    }

    DialogTexts englishTexts()
    {
        DialogTexts texts;
        texts.aboutTitle = juce::String ("About ") + productName;
        texts.aboutText = joinLines ({ juce::String ("Version:") + versionString,
                                       {},
                                       "Sound design : QUARNET-AUDIO Sound Team",
                                       "UI Design : QUARNET-AUDIO Design Team",
                                       "Development : QUARNET-AUDIO",
                                       "Distribute : Treskel Corp.",
                                       {},
                                       copyrightNotice });
        texts.noticeTitle = juce::String ("New ") + productName + " is released";
        texts.noticeMessage = "Do you want to get the new version ? ";
        texts.noticeOpenButton = "Yes, open the webpage";
        texts.noticeLaterButton = "No, check later";
        return texts;
    }

    DialogTexts japaneseTexts()
    {
        DialogTexts texts;
        // The juce::String from utf8 on the right turns this into string concatenation rather than
        // arithmetic on the const char pointer.
        texts.aboutTitle = productName + utf8 (u8"について");
        texts.aboutText = joinLines ({ juce::String ("Version:") + versionString,
                                       {},
                                       utf8 (u8"サウンドデザイン : QUARNET-AUDIO サウンドチーム"),
                                       utf8 (u8"UIデザイン : QUARNET-AUDIO デザインチーム"),
                                       utf8 (u8"開発 : QUARNET-AUDIO（クァーネット・オーディオ）"),
                                       utf8 (u8"販売 : （株）トレスケル"),
                                       {},
                                       copyrightNotice });
        texts.noticeTitle = utf8 (u8"新しいバージョンの") + productName + utf8 (u8"がリリースされています");
        texts.noticeMessage = utf8 (u8"Webサイトから新しいバージョンを入手しますか？ ");
        texts.noticeOpenButton = utf8 (u8"はい");
        texts.noticeLaterButton = utf8 (u8"いいえ");
        return texts;
    }
}

DialogTexts DialogTexts::forLanguage (const juce::String& language)
{
    return InterfaceLanguage::usesJapaneseTexts (language) ? japaneseTexts() : englishTexts();
}

juce::String DialogTexts::charactersToCover()
{
    juce::String characters;

    // Adds each character at or above space that is not yet present, so the newlines from
    // joinLines are left out and every character appears once.
    const auto add = [&characters] (const juce::String& text) {
        for (auto c : text)
            if (c >= ' ' && ! characters.containsChar (c))
                characters += juce::String::charToString (c);
    };

    // Printable ASCII, space through tilde, goes in first, so those 95 characters lead the result
    // before any dialog character.
    for (juce::juce_wchar c = ' '; c <= '~'; ++c)
        add (juce::String::charToString (c));

    // Both languages are gathered whatever the user's language is, so the result does not depend
    // on the current setting.
    for (const auto* language : { "en", "ja" })
    {
        const auto texts = forLanguage (language);

        for (const auto* text : { &texts.aboutTitle, &texts.aboutText, &texts.noticeTitle, &texts.noticeMessage,
                                  &texts.noticeOpenButton, &texts.noticeLaterButton })
            add (*text);
    }

    return characters;
}
