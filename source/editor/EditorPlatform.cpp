/*
 * Routes the interface-language query and web-page opening through replaceable function objects
 * held in function-local statics, falling back to the system whenever a replacement is empty. On
 * Linux the language is taken from locale variables parsed by InterfaceLanguage::fromLocaleName
 * rather than from JUCE.
 */
#include "editor/EditorPlatform.h"

#include "editor/InterfaceLanguage.h"

#include <cstdlib>

namespace EditorPlatform
{
    namespace
    {
        LanguageSource& languageSource()
        {
            static LanguageSource source;
            return source;
        }

        PageOpener& pageOpener()
        {
            static PageOpener opener;
            return opener;
        }

#if JUCE_LINUX
        // JUCE names the language from the locale's identification ("Japanese-Japan"), so the
        // code comes from the variables that choose the messages' locale, in their order.
        juce::String localeLanguage()
        {
            // The first non-empty variable wins, so LC_ALL overrides LC_MESSAGES, which overrides
            // LANG; with none set, an empty locale name is parsed.
            for (auto* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
                if (auto* value = std::getenv (variable); value != nullptr && *value != 0)
                    return InterfaceLanguage::fromLocaleName (juce::String::fromUTF8 (value));

            return InterfaceLanguage::fromLocaleName ({});
        }
#endif
    }

    juce::String getDisplayLanguage()
    {
        // An empty std::function tests false, which is how passing an empty function to
        // setLanguageSource restores the system source.
        if (auto& source = languageSource())
            return source();

#if JUCE_LINUX
        return localeLanguage();
#else
        return juce::SystemStats::getDisplayLanguage();
#endif
    }

    bool openWebPage (const juce::URL& url)
    {
        if (auto& opener = pageOpener())
            return opener (url);

        return url.launchInDefaultBrowser();
    }

    void setLanguageSource (LanguageSource source) { languageSource() = std::move (source); }
    void setPageOpener (PageOpener opener) { pageOpener() = std::move (opener); }
}
