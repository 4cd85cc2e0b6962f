/*
 * Maps an interface language code to what depends on it: whether the Japanese dialog texts are
 * used, and, through one shared table lookup, the default typeface and the fontconfig language for
 * Chinese or Japanese. fromLocaleName turns a POSIX locale name into such a code.
 */
#include "editor/InterfaceLanguage.h"

namespace InterfaceLanguage
{
    bool usesJapaneseTexts (const juce::String& language)
    {
        return language.startsWith ("ja");
    }

    namespace
    {
        struct ScriptFace
        {
            const char* languagePrefix;
            const char* typeface;
            const char* fontLanguage;
        };

        // Chinese is tested first, then Japanese.
        constexpr ScriptFace scriptFaces[] { { "zh", "Microsoft YaHei UI", "zh-cn" },
                                             { "ja", "Meiryo UI", "ja" } };

        // Returns a pointer into the static table, valid for the whole program, or null when no
        // prefix matches; "zh-TW" matches "zh" just as "zh-CN" does.
        const ScriptFace* scriptFaceFor (const juce::String& language)
        {
            for (const auto& face : scriptFaces)
                if (language.startsWith (face.languagePrefix))
                    return &face;

            return nullptr;
        }
    }

    juce::String defaultSansSerifTypefaceFor (const juce::String& language)
    {
        const auto* face = scriptFaceFor (language);
        return face != nullptr ? face->typeface : juce::String();
    }

    juce::String fontLanguageFor (const juce::String& language)
    {
        const auto* face = scriptFaceFor (language);
        return face != nullptr ? face->fontLanguage : juce::String();
    }

    juce::String fromLocaleName (const juce::String& localeName)
    {
        // language[_territory][.codeset][@modifier]
        const auto code = localeName.initialSectionNotContaining ("_.@");

        // For example, "ja_JP.UTF-8" gives "ja", while "C.UTF-8" gives "C" and so "en".
        if (code.isEmpty() || code == "C" || code == "POSIX")
            return "en";

        return code;
    }
}
