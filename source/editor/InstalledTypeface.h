#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Finds what the default typeface can be so that it is installed, JUCE can draw with it, and
    no character of the interface is drawn as a missing-glyph box where an installed face has
    a glyph for it.
*/
namespace InstalledTypeface
{
    /** A family by name, or a typeface gathered from several installed faces, or neither: then
        the default typeface should stay as it is.
    */
    struct Choice
    {
        juce::String family;
        juce::Typeface::Ptr typeface;

        bool isEmpty() const noexcept { return family.isEmpty() && typeface == nullptr; }

        /** Makes the choice the look-and-feel's default sans-serif typeface; an empty choice
            leaves it alone.
        */
        void applyTo (juce::LookAndFeel&) const;
    };

    /** The wanted family when JUCE knows it. Otherwise, on Linux, among the installed faces
        that cover the given fontconfig language ("ja", "zh-cn"), in the order fontconfig
        prefers them for it: the first that has a glyph for every character of textToCover;
        failing that, a typeface that takes each character from the first face that has it,
        led by the preferred face. Empty for an empty language, or where no face covers it.
    */
    Choice find (const juce::String& wantedFamily, const juce::String& fontLanguage, const juce::String& textToCover);
}
