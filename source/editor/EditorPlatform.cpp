#include "editor/EditorPlatform.h"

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
    }

    juce::String getDisplayLanguage()
    {
        if (auto& source = languageSource())
            return source();

        return juce::SystemStats::getDisplayLanguage();
    }

    bool openWebPage (const juce::URL& url)
    {
        if (auto& opener = pageOpener())
            return opener (url);

        return url.launchInDefaultBrowser();
    }

    void setLanguageSource (LanguageSource source)  { languageSource() = std::move (source); }
    void setPageOpener (PageOpener opener)          { pageOpener() = std::move (opener); }
}
