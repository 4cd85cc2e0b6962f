/*
 * Tests what the editor builds and how it comes apart: the order and kind of its child controls,
 * its fixed size and first states, and its timer. Also covered are shared look-and-feels and the
 * cached logo picture, one alert per unrecognised switch parameter, and the default typeface
 * chosen from the interface language. A virtual display is installed as a global gtest environment
 * for all of these tests. LanguageScope swaps EditorPlatform's language source for the life of one
 * editor. DestructionWatch listens to each child control and records faults in the order of
 * teardown.
 */
#include "EditorTestSupport.h"
#include "VirtualDisplay.h"

#include "editor/EditorPlatform.h"
#include "editor/InterfaceLanguage.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    // gtest takes ownership of the environment and sets it up before any test runs.
    const auto* const display = ::testing::AddGlobalTestEnvironment (new VirtualDisplay);

    struct SwitchRow
    {
        const char* name;
        // Only Enable shows on before the timer's first tick; the rest show off until a tick reads
        // their parameters.
        bool shownBeforeFirstTick;
    };

    constexpr SwitchRow switchRows[] = {
        { "Enable", true },
        { "Normal", false },
        { "Type A", false },
        { "Type N", false },
        { "Solo L", false },
        { "Solo R", false },
        { "Invert L", false },
        { "Invert R", false },
    };

    class LanguageScope
    {
    public:
        explicit LanguageScope (juce::String language)
        {
            // The language is captured by value, so the source stays valid after the argument is
            // gone; the destructor passes an empty source.
            EditorPlatform::setLanguageSource ([language] { return language; });
        }

        ~LanguageScope() { EditorPlatform::setLanguageSource ({}); }
    };

    // A processor that offers parameters the editor has no control for.
    class ProcessorWithStrangers : public VorlithAudioProcessor
    {
    public:
        // Of the four extra parameters, only the two switches raise ParamError in the test below.
        // vlenable raises one too, so an id that differs only in case counts as unknown.
        ProcessorWithStrangers()
        {
            addParameter (new juce::AudioParameterBool (juce::ParameterID { "vlMystery", 0 }, "Mystery", false));
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { "vlOther", 0 }, "Other", 0.0f, 1.0f, 0.5f));
            addParameter (new juce::AudioParameterInt (juce::ParameterID { "vlCount", 0 }, "Count", 0, 3, 1));
            addParameter (new juce::AudioParameterBool (juce::ParameterID { "vlenable", 0 }, "Lower", false));
        }
    };
}

TEST (EditorConstruction, ControlsInParameterOrderThenLogoThenBadge)
{
    VorlithAudioProcessor processor;
    VorlithAudioProcessorEditor editor (processor);

    // The eight switches and two faders come in parameter order, followed by the logo and the
    // update badge, which have empty names.
    const juce::StringArray expected { "Enable", "Normal", "Type A", "Type N", "Solo L", "Solo R",
                                       "Invert L", "Invert R", "Side Mid", "Attack", "", "" };
    juce::StringArray names;

    for (auto* c : editor.getChildren())
        names.add (c->getName());

    EXPECT_EQ (names, expected);
    EXPECT_NE (dynamic_cast<juce::ImageButton*> (&logoButton (editor)), nullptr);
    EXPECT_NE (dynamic_cast<juce::ImageButton*> (&notificationButton (editor)), nullptr);
    EXPECT_EQ (editor.getWidth(), 960);
    EXPECT_EQ (editor.getHeight(), 512);
    EXPECT_FALSE (editor.isResizable());
}

TEST (EditorConstruction, StatesBeforeTheFirstTickAndNothingSentToTheHost)
{
    VorlithAudioProcessor processor;
    // The recorder exists before the editor, so any write made during construction would be
    // logged.
    HostRecorder host (processor);
    VorlithAudioProcessorEditor editor (processor);
    dispatchPendingMessages();

    for (auto& row : switchRows)
    {
        auto* button = dynamic_cast<juce::ToggleButton*> (&child (editor, row.name));
        ASSERT_NE (button, nullptr) << row.name;
        EXPECT_EQ (button->getToggleState(), row.shownBeforeFirstTick) << row.name;
        EXPECT_FALSE (button->getWantsKeyboardFocus()) << row.name;
        EXPECT_TRUE (button->getButtonText().isEmpty()) << row.name;
    }

    for (auto* name : { "Side Mid", "Attack" })
    {
        auto* fader = dynamic_cast<juce::Slider*> (&child (editor, name));
        ASSERT_NE (fader, nullptr) << name;
        // Faders show 0 before the first tick, although the double-click return value is 0.5.
        EXPECT_EQ (fader->getValue(), 0.0) << name;
        EXPECT_EQ (fader->getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (fader->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (fader->getMinimum(), 0.0);
        EXPECT_EQ (fader->getMaximum(), 1.0);
        EXPECT_EQ (fader->getInterval(), 0.001);
        EXPECT_EQ (fader->getDoubleClickReturnValue(), 0.5);
        EXPECT_TRUE (fader->isDoubleClickReturnEnabled());
        EXPECT_FALSE (fader->getSliderSnapsToMousePosition());
    }

    EXPECT_FALSE (notificationButton (editor).isVisible());
    EXPECT_TRUE (logoButton (editor).isVisible());
    EXPECT_TRUE (logoButton (editor).getToggleState());
    EXPECT_FALSE (logoButton (editor).getWantsKeyboardFocus());
    EXPECT_TRUE (notificationButton (editor).getWantsKeyboardFocus());
    EXPECT_TRUE (host.take().empty());

    EXPECT_TRUE (editor.isTimerRunning());
    // The timer ticks every 50 ms.
    EXPECT_EQ (editor.getTimerInterval(), 50);
}

TEST (EditorConstruction, SharedLookAndFeelsAndPictureButtons)
{
    VorlithAudioProcessor processor;
    VorlithAudioProcessorEditor editor (processor);

    auto lookAndFeelOf = [&editor] (const char* name) { return &child (editor, name).getLookAndFeel(); };

    EXPECT_EQ (lookAndFeelOf ("Solo L"), lookAndFeelOf ("Solo R"));
    EXPECT_EQ (lookAndFeelOf ("Invert L"), lookAndFeelOf ("Invert R"));
    EXPECT_EQ (lookAndFeelOf ("Side Mid"), lookAndFeelOf ("Attack"));
    EXPECT_NE (lookAndFeelOf ("Solo L"), lookAndFeelOf ("Invert L"));
    EXPECT_NE (dynamic_cast<CustomLookAndFeel*> (lookAndFeelOf ("Attack")), nullptr);
    EXPECT_NE (dynamic_cast<CustomLookAndFeel_TypeABtn*> (lookAndFeelOf ("Type A")), nullptr);
    EXPECT_NE (dynamic_cast<CustomLookAndFeel_NoticationBtn*> (&notificationButton (editor).getLookAndFeel()), nullptr);
    // The logo keeps the default look-and-feel, so it is the one child that DestructionWatch does
    // not track.
    EXPECT_EQ (&logoButton (editor).getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());

    // Both picture buttons hold the one cached logo picture.
    auto logo = picture (BinaryData::logoImage_png, BinaryData::logoImage_pngSize);
    for (auto* button : { &logoButton (editor), &notificationButton (editor) })
    {
        auto& imageButton = dynamic_cast<juce::ImageButton&> (*button);
        // juce::Image equality compares the shared pixel data, so these checks pass only when
        // every state holds the same picture, not just equal pixels.
        EXPECT_EQ (imageButton.getNormalImage(), logo);
        EXPECT_EQ (imageButton.getOverImage(), logo);
        EXPECT_EQ (imageButton.getDownImage(), logo);
    }
}

TEST (EditorConstruction, UnknownSwitchIdsRaiseOneParamErrorEachAndTheKnownControlsStillExist)
{
    ProcessorWithStrangers processor;
    VorlithAudioProcessorEditor editor (processor);
    dispatchPendingMessages();

    juce::StringArray messages;

    for (auto* window : alertWindows())
    {
        EXPECT_EQ (window->getName(), "ParamError");
        EXPECT_EQ (window->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (window->getNumButtons(), 1);
        messages.add (window->getDescription());
    }

    // sort (false) sorts case-sensitively in ascending order, so "vlMystery" comes before
    // "vlenable" because 'M' sorts before 'e'.
    messages.sort (false);
    EXPECT_EQ (messages, juce::StringArray ({ "ParamError. paramID : vlMystery", "ParamError. paramID : vlenable" }));
    EXPECT_EQ (editor.getNumChildComponents(), 12);

    // Closes each alert; dispatching then lets the windows go, so none remains for later tests.
    for (auto* window : alertWindows())
        window->exitModalState (0);

    dispatchPendingMessages();
    EXPECT_TRUE (alertWindows().empty());
}

TEST (InterfaceLanguage, TypefaceAndTextsByLanguage)
{
    struct Row
    {
        const char* language;
        const char* typeface;
        bool japaneseTexts;
    };

    // Matching is case-sensitive on a "zh" or "ja" prefix. zh-TW also gets the Chinese face, while
    // "JA-JP", "ZH-CN" and "j" get no typeface and no Japanese texts.
    const Row rows[] = {
        { "zh-CN", "Microsoft YaHei UI", false },
        { "zh-TW", "Microsoft YaHei UI", false },
        { "zh", "Microsoft YaHei UI", false },
        { "ja-JP", "Meiryo UI", true },
        { "ja", "Meiryo UI", true },
        { "en-US", "", false },
        { "ko-KR", "", false },
        { "", "", false },
        { "JA-JP", "", false },
        { "ZH-CN", "", false },
        { "j", "", false },
    };

    for (auto& row : rows)
    {
        EXPECT_EQ (InterfaceLanguage::defaultSansSerifTypefaceFor (row.language), row.typeface) << row.language;
        EXPECT_EQ (InterfaceLanguage::usesJapaneseTexts (row.language), row.japaneseTexts) << row.language;
    }
}

// An installed face stands in for "unchanged"; a Chinese or Japanese interface must replace it
// with an installed face of its script (the test packages install Noto Sans CJK).
TEST (EditorConstruction, EditorSetsTheDefaultTypefaceForChineseAndJapaneseOnly)
{
    // The current default face serves as the baseline that an editor for an unaffected language
    // must leave as it is.
    const auto installed = juce::Font::getDefaultTypefaceForFont (juce::Font())->getName();
    ASSERT_TRUE (installed.isNotEmpty()) << "no font installed";

    struct Row
    {
        const char* language;
        juce::juce_wchar scriptCharacter; // 0: the typeface stays as it was
    };

    const Row rows[] = {
        { "zh-CN", 0x6c49 },
        { "ja-JP", 0x3042 },
        { "en-US", 0 },
        { "JA-JP", 0 },
        { "", 0 },
    };

    VorlithAudioProcessor processor;

    for (auto& row : rows)
    {
        // Resetting the default before each row keeps one row's choice from reaching the next.
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (installed);

        {
            // The scope ends just after the editor, so only the constructor sees the row's
            // language.
            LanguageScope scope (row.language);
            VorlithAudioProcessorEditor editor (processor);
        }

        // The choice outlives the editor: the plug-in's later dialogs use it too.
        const auto chosen = defaultSansSerifTypefaceName();

        if (row.scriptCharacter == 0)
        {
            EXPECT_EQ (chosen, installed) << row.language;
        }
        else
        {
            EXPECT_NE (chosen, installed) << row.language;
            EXPECT_TRUE (hasGlyphFor (chosen, row.scriptCharacter)) << row.language << ": " << chosen;
        }
    }

    // Leaves the default typeface reset for the tests that follow.
    resetDefaultTypeface();
}

namespace
{
    // Watches the editor's controls being deleted and notes, at each deletion, whether the timer
    // still ran, whether any control still used one of the editor's look-and-feels and whether
    // any of those look-and-feels had already gone. JUCE only asserts on these in debug builds.
    class DestructionWatch : private juce::ComponentListener
    {
    public:
        explicit DestructionWatch (VorlithAudioProcessorEditor& e)
            : editor (e)
            , logo (&logoButton (e))
            , badge (&notificationButton (e))
        {
            // Each child is held by a SafePointer, which becomes null once that child is deleted.
            // Only look-and-feels other than the default are kept, as weak references that become
            // null when the look-and-feel is destroyed.
            for (auto* control : editor.getChildren())
            {
                controls.emplace_back (control);
                control->addComponentListener (this);

                auto* lookAndFeel = &control->getLookAndFeel();

                if (lookAndFeel != &juce::LookAndFeel::getDefaultLookAndFeel())
                    lookAndFeels.emplace_back (lookAndFeel);
            }
        }

        std::vector<std::string> faults;
        int deletions = 0;

    private:
        std::string nameOf (const juce::Component& control) const
        {
            if (&control == logo)
                return "logo";

            if (&control == badge)
                return "update badge";

            return control.getName().toStdString();
        }

        void componentBeingDeleted (juce::Component& control) override
        {
            const auto name = nameOf (control);
            ++deletions;

            // The timer must already be stopped when the first control goes.
            if (editor.isTimerRunning())
                faults.push_back ("timer running when " + name + " was deleted");

            // Any control still alive that uses one of the editor's look-and-feels counts as a
            // fault, so every control must be detached before any of them is deleted.
            for (auto& other : controls)
                if (other != nullptr && usesEditorLookAndFeel (*other))
                    faults.push_back ("'" + nameOf (*other) + "' still had its look-and-feel when '"
                                      + name + "' was deleted");

            // The badge is a member declared before its look-and-feel, so that one goes first,
            // after the badge was detached; every other control is deleted before any goes.
            if (&control != badge && &control != logo)
                for (auto& lookAndFeel : lookAndFeels)
                    if (lookAndFeel == nullptr)
                        faults.push_back ("a look-and-feel was gone before '" + name + "' was deleted");
        }

        bool usesEditorLookAndFeel (juce::Component& control) const
        {
            for (auto& lookAndFeel : lookAndFeels)
                if (lookAndFeel != nullptr && &control.getLookAndFeel() == lookAndFeel.get())
                    return true;

            return false;
        }

        VorlithAudioProcessorEditor& editor;
        const juce::Component* logo;
        const juce::Component* badge;
        std::vector<juce::Component::SafePointer<juce::Component>> controls;
        std::vector<juce::WeakReference<juce::LookAndFeel>> lookAndFeels;
    };
}

TEST (EditorDestruction, TimerStoppedAndLookAndFeelsDetachedBeforeControlsAndLookAndFeelsGo)
{
    VorlithAudioProcessor processor;
    auto editor = std::make_unique<VorlithAudioProcessorEditor> (processor);
    DestructionWatch watch (*editor);

    ASSERT_TRUE (editor->isTimerRunning());
    editor.reset();

    EXPECT_EQ (watch.deletions, 12);
    // Twelve deletions means every child was seen going; the faults are printed when any were
    // found.
    EXPECT_TRUE (watch.faults.empty()) << ::testing::PrintToString (watch.faults);
}
