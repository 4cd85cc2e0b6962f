/*
 * Helpers shared by the editor tests: running queued messages without a modal loop, recording what
 * a processor reports to its host, finding controls and open alert windows, setting locale
 * variables for a scope, and checking typefaces for glyphs. Controls are found by component name
 * or, for the logo and the badge, by their place at the end of the editor's child list. The
 * typeface helpers work through the default look-and-feel and, through fontconfig, with the
 * installed fonts.
 */
#include "EditorTestSupport.h"

#include "editor/GlyphFallbackTypeface.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <utility>

namespace juce
{
    // JUCE's own step of its message loop; the public loops need modal loops, which plug-ins lack.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace EditorTestSupport
{
    void dispatchPendingMessages()
    {
        // A bound, because the editor's timer keeps posting while messages are handled.
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    // Registers as a listener for the recorder's whole lifetime, and the destructor removes it, so
    // the recorder must not outlive the processor.
    HostRecorder::HostRecorder (juce::AudioProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }

    HostRecorder::~HostRecorder()
    {
        processor.removeListener (this);
    }

    // Hands back the events recorded so far and leaves the list empty, so each call sees only what
    // happened since the previous one.
    std::vector<std::string> HostRecorder::take()
    {
        return std::exchange (events, {});
    }

    std::string HostRecorder::nameOf (int index) const
    {
        // Names are cut to at most 100 characters.
        return processor.getParameters()[index]->getName (100).toStdString();
    }

    void HostRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
    {
        // Values are written with three decimals, so 0.5 is recorded as set, the name, then 0.500.
        events.push_back ("set " + nameOf (index) + " " + juce::String (newValue, 3).toStdString());
    }

    void HostRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
    {
        events.push_back ("begin " + nameOf (index));
    }

    void HostRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
    {
        events.push_back ("end " + nameOf (index));
    }

    // Looks only at direct children. On a miss it records a failure and returns the editor itself,
    // so the caller still holds a valid reference.
    juce::Component& child (juce::Component& editor, const juce::String& name)
    {
        for (auto* c : editor.getChildren())
            if (c->getName() == name)
                return *c;

        ADD_FAILURE() << "no control named " << name;
        return editor;
    }

    juce::Button& logoButton (juce::Component& editor)
    {
        // The logo is the second-to-last child and the badge the last, which also puts the badge
        // above the logo.
        return dynamic_cast<juce::Button&> (*editor.getChildComponent (editor.getNumChildComponents() - 2));
    }

    juce::Button& notificationButton (juce::Component& editor)
    {
        return dynamic_cast<juce::Button&> (*editor.getChildComponent (editor.getNumChildComponents() - 1));
    }

    // Collects every alert window among the desktop's top-level components, visible or not.
    std::vector<juce::AlertWindow*> alertWindows()
    {
        std::vector<juce::AlertWindow*> windows;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                windows.push_back (window);

        return windows;
    }

    // Matches the button by command ID, which holds the result code the dialog reports for that
    // button.
    juce::Button* alertButton (juce::AlertWindow& window, int result)
    {
        for (auto* c : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (c))
                if (button->getCommandID() == result)
                    return button;

        return nullptr;
    }

    juce::Image picture (const void* data, int size)
    {
        // The image cache keeps decoded images, so repeated calls for the same data do not decode
        // again.
        return juce::ImageCache::getFromMemory (data, size);
    }

    // Saves each variable's previous value, or its absence, before setting it; a nullptr value
    // unsets the variable.
    LocaleVariables::LocaleVariables (const char* lcAll, const char* lcMessages, const char* lang)
    {
        const std::pair<const char*, const char*> variables[] = {
            { "LC_ALL", lcAll },
            { "LC_MESSAGES", lcMessages },
            { "LANG", lang },
        };

        for (auto [name, value] : variables)
        {
            auto* old = std::getenv (name);
            saved.emplace_back (name, old != nullptr ? std::optional<std::string> (old) : std::nullopt);

            if (value != nullptr)
                ::setenv (name, value, 1);
            else
                ::unsetenv (name);
        }
    }

    // Restores each variable, unsetting again any that was unset before.
    LocaleVariables::~LocaleVariables()
    {
        for (auto& [name, value] : saved)
        {
            if (value.has_value())
                ::setenv (name.c_str(), value->c_str(), 1);
            else
                ::unsetenv (name.c_str());
        }
    }

    juce::String defaultSansSerifTypefaceName()
    {
        // The name of the typeface that the default look-and-feel picks for a default font.
        return juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font())->getName();
    }

    // A character counts as drawn when its outline is not empty and differs from the outline each
    // face gives for a code point it lacks, so a fallback box does not pass as a glyph.
    bool drawsGlyphFor (const juce::Font& font, juce::juce_wchar character)
    {
        auto outline = [] (const juce::Font& f, juce::juce_wchar c) {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (f, juce::String::charToString (c), 0.0f, 0.0f);
            juce::Path path;
            glyphs.createPath (path);
            return path;
        };

        const auto drawn = outline (font, character);

        if (drawn.isEmpty())
            return false;

        // A gathered typeface draws with several faces, each with a box of its own.
        juce::Array<juce::Font> faces { font };

        // A GlyphFallbackTypeface contributes each of its faces at the font's height and
        // horizontal scale, since the box may come from any of them.
        if (auto* gathered = dynamic_cast<GlyphFallbackTypeface*> (font.getTypefacePtr().get()))
            for (const auto& face : gathered->getFaces())
                faces.add (juce::Font (face.typeface).withHeight (font.getHeight()).withHorizontalScale (font.getHorizontalScale()));

        // The last private-use code point: no face has a glyph for it.
        for (const auto& face : faces)
            if (drawn == outline (face, 0x10fffd))
                return false;

        return true;
    }

    bool hasGlyphFor (const juce::String& family, juce::juce_wchar character)
    {
        return drawsGlyphFor (juce::Font (family, 20.0f, juce::Font::plain), character);
    }

    bool someInstalledFaceHas (juce::juce_wchar character)
    {
        // Asks fontconfig for scalable fonts whose character set includes the character; only the
        // family is requested, and only whether the list has an entry matters.
        auto* characters = FcCharSetCreate();
        FcCharSetAddChar (characters, static_cast<FcChar32> (character));
        auto* pattern = FcPatternCreate();
        FcPatternAddCharSet (pattern, FC_CHARSET, characters);
        FcPatternAddBool (pattern, FC_SCALABLE, FcTrue);
        auto* properties = FcObjectSetBuild (FC_FAMILY, nullptr);
        auto* fonts = FcFontList (nullptr, pattern, properties);
        const auto found = fonts != nullptr && fonts->nfont > 0;

        // Each fontconfig object created here is destroyed before returning.
        if (fonts != nullptr)
            FcFontSetDestroy (fonts);

        FcObjectSetDestroy (properties);
        FcPatternDestroy (pattern);
        FcCharSetDestroy (characters);
        return found;
    }

    // Clears both the typeface object and the typeface name, so neither a face nor a name chosen
    // earlier stays in effect.
    void resetDefaultTypeface()
    {
        auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
        lookAndFeel.setDefaultSansSerifTypeface (nullptr);
        lookAndFeel.setDefaultSansSerifTypefaceName ({});
    }
}
