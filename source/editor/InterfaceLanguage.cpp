#include "editor/InterfaceLanguage.h"

namespace InterfaceLanguage
{
    bool usesJapaneseTexts (const juce::String& language)
    {
        return language.startsWith ("ja");
    }

    juce::String defaultSansSerifTypefaceFor (const juce::String& language)
    {
        if (language.startsWith ("zh"))
            return "Microsoft YaHei UI";

        if (language.startsWith ("ja"))
            return "Meiryo UI";

        return {};
    }

    juce::String fontLanguageFor (const juce::String& language)
    {
        if (language.startsWith ("zh"))
            return "zh-cn";

        if (language.startsWith ("ja"))
            return "ja";

        return {};
    }

    juce::String fromLocaleName (const juce::String& localeName)
    {
        // language[_territory][.codeset][@modifier]
        const auto code = localeName.initialSectionNotContaining ("_.@");

        if (code.isEmpty() || code == "C" || code == "POSIX")
            return "en";

        return code;
    }
}
