#pragma once

#include <juce_graphics/juce_graphics.h>

/** Finds a typeface that is installed and that JUCE can draw with, so that a default typeface
    chosen by name never leaves text without glyphs.
*/
namespace InstalledTypeface
{
    /** The wanted family when JUCE knows it; otherwise, on Linux, the installed family that
        fontconfig prefers for the given fontconfig language ("ja", "zh-cn") among those that
        cover it; otherwise empty.
    */
    juce::String find (const juce::String& wantedFamily, const juce::String& fontLanguage);
}
