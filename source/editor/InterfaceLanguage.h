#pragma once

#include <juce_core/juce_core.h>

/** How the interface language picks the dialog texts and the default typeface. Language codes
    are compared by their first two characters, exactly and case-sensitively.
*/
namespace InterfaceLanguage
{
    /** True for "ja" and its regional forms such as "ja-JP". */
    bool usesJapaneseTexts (const juce::String& language);

    /** "Microsoft YaHei UI" for Chinese, "Meiryo UI" for Japanese, empty for every other
        language (the default typeface then stays as it is).
    */
    juce::String defaultSansSerifTypefaceFor (const juce::String& language);

    /** The fontconfig language whose script the default typeface must cover: "zh-cn" for
        Chinese, "ja" for Japanese, empty for every other language.
    */
    juce::String fontLanguageFor (const juce::String& language);

    /** The language code of a POSIX locale name such as "ja_JP.UTF-8" ("ja"); "C", "POSIX" and
        an empty name are English ("en").
    */
    juce::String fromLocaleName (const juce::String& localeName);
}
