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
}
