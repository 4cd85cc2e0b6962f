#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The two things the editor asks of the system: the user's interface language and the default
    web browser. Both go through replaceable functions so that tests can pose as any language
    and record the page a click would open instead of starting a browser.
    Message thread only.
*/
namespace EditorPlatform
{
    using LanguageSource = std::function<juce::String()>;
    using PageOpener = std::function<bool (const juce::URL&)>;

    /** The interface language unless replaced: on Linux the language code of the locale the
        user set for messages (LC_ALL, LC_MESSAGES or LANG, read at each call), elsewhere what
        juce::SystemStats::getDisplayLanguage gives.
    */
    juce::String getDisplayLanguage();

    /** Opens the page in the default browser unless replaced; true when it opened. */
    bool openWebPage (const juce::URL&);

    /** Replaces the language source; an empty function restores the system's. */
    void setLanguageSource (LanguageSource);

    /** Replaces the browser; an empty function restores the system's. */
    void setPageOpener (PageOpener);
}
