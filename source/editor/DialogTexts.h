#pragma once

#include <juce_core/juce_core.h>

/** The texts of the About box and the update notice in one interface language. */
struct DialogTexts
{
    juce::String aboutTitle;
    juce::String aboutText;

    juce::String noticeTitle;
    juce::String noticeMessage;
    juce::String noticeOpenButton;
    juce::String noticeLaterButton;

    /** The About box's one button, the same in every language. */
    static constexpr const char* aboutButton = "  OK  ";

    /** Japanese texts for a language beginning with "ja", English texts for every other. */
    static DialogTexts forLanguage (const juce::String& language);

    /** Every character that windows drawn with the default look-and-feel can show, once each:
        the dialogs' texts in both languages, and printable ASCII for the "ParamError" box.
    */
    static juce::String charactersToCover();
};
