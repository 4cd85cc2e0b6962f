#pragma once

#include "editor/VorlithAudioProcessorEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <string>
#include <vector>

namespace EditorTestSupport
{
    /** Delivers every message already waiting on the message thread, as a host's loop would. */
    void dispatchPendingMessages();

    /** Records what the host would be told about the parameters, one line per event:
        "begin <name>", "set <name> <value>" and "end <name>".
    */
    class HostRecorder : public juce::AudioProcessorListener
    {
    public:
        explicit HostRecorder (juce::AudioProcessor&);
        ~HostRecorder() override;

        std::vector<std::string> take();

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    private:
        std::string nameOf (int index) const;

        juce::AudioProcessor& processor;
        std::vector<std::string> events;
    };

    /** The editor's child with this component name. */
    juce::Component& child (juce::Component& editor, const juce::String& name);

    /** The logo button and the update badge, which have no names: the last two children. */
    juce::Button& logoButton (juce::Component& editor);
    juce::Button& notificationButton (juce::Component& editor);

    /** Every alert window on the desktop, oldest first. */
    std::vector<juce::AlertWindow*> alertWindows();

    /** The button of an alert window with this result. */
    juce::Button* alertButton (juce::AlertWindow&, int result);

    juce::Image picture (const void* data, int size);

    /** Sets LC_ALL, LC_MESSAGES and LANG (a null value unsets the variable) for its lifetime and
        restores them afterwards.
    */
    class LocaleVariables
    {
    public:
        LocaleVariables (const char* lcAll, const char* lcMessages, const char* lang);
        ~LocaleVariables();

    private:
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    };

    /** The name of the typeface that JUCE's default look-and-feel gives default sans-serif text. */
    juce::String defaultSansSerifTypefaceName();

    /** True when the font draws the character with a glyph of its own, not the missing-glyph
        box of any face it draws with (a gathered typeface draws with several).
    */
    bool drawsGlyphFor (const juce::Font& font, juce::juce_wchar character);

    /** True when the family draws the character with a glyph of its own, not its missing-glyph
        box: then the family covers the character.
    */
    bool hasGlyphFor (const juce::String& family, juce::juce_wchar character);

    /** True when fontconfig knows an installed scalable face with a glyph for the character. */
    bool someInstalledFaceHas (juce::juce_wchar character);

    /** Puts JUCE's default look-and-feel back to its stock default typeface. */
    void resetDefaultTypeface();
}
