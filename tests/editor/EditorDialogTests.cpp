/*
 * Drives the plug-in editor's logo and badge clicks and checks the dialogs they raise: the About
 * box, the update notice, and the fall-back from the notice to the About box. The EditorDialogs
 * fixture builds a processor and an editor. It waits for the processor's own update check and
 * stops the editor's timer, so each test sets the update flag itself. It also swaps the platform
 * page opener for one that records URLs. Each click is followed by dispatchPendingMessages, so the
 * dialog work queued by the click has run before the windows are inspected.
 */
#include "EditorTestSupport.h"

#include "editor/DialogTexts.h"
#include "editor/EditorPlatform.h"

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    // Reads the bytes as UTF-8, so the Japanese literals below keep their characters.
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    // Every text a dialog shows in one language; aboutLines holds the About body split at its line
    // feeds, with empty strings for the blank lines.
    struct ExpectedTexts
    {
        juce::String aboutTitle, noticeTitle, noticeMessage, openButton, laterButton;
        juce::StringArray aboutLines;
    };

    // The set that TextsByLanguage expects for each non-Japanese row, the empty language included.
    ExpectedTexts english()
    {
        return { "About Vorlith", "New Vorlith is released", "Do you want to get the new version ? ", "Yes, open the webpage", "No, check later", { "Version:1.0.5", "", "Sound design : QUARNET-AUDIO Sound Team", "UI Design : QUARNET-AUDIO Design Team", "Development : QUARNET-AUDIO", "Distribute : Treskel Corp.", "", "Copyright (c) 2026 QUARNET-AUDIO" } };
    }

    ExpectedTexts japanese()
    {
        return { utf8 (u8"Vorlithについて"), utf8 (u8"新しいバージョンのVorlithがリリースされています"), utf8 (u8"Webサイトから新しいバージョンを入手しますか？ "), utf8 (u8"はい"), utf8 (u8"いいえ"), { "Version:1.0.5", "", utf8 (u8"サウンドデザイン : QUARNET-AUDIO サウンドチーム"), utf8 (u8"UIデザイン : QUARNET-AUDIO デザインチーム"), utf8 (u8"開発 : QUARNET-AUDIO（クァーネット・オーディオ）"), utf8 (u8"販売 : （株）トレスケル"), "", "Copyright (c) 2026 QUARNET-AUDIO" } };
    }

    // Line by line, so that a failure names the line; then whole, which pins the line feeds.
    void expectAboutText (const juce::String& text, const ExpectedTexts& expected, const juce::String& language)
    {
        const auto lines = juce::StringArray::fromTokens (text, "\n", {});
        // The count is checked with ASSERT first, so the loop below never indexes past the end of
        // the shorter array.
        ASSERT_EQ (lines.size(), expected.aboutLines.size()) << language;

        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ (lines[i], expected.aboutLines[i]) << language << ", line " << i + 1;

        EXPECT_EQ (text, expected.aboutLines.joinIntoString ("\n")) << language;
    }

    class EditorDialogs : public ::testing::Test
    {
    protected:
        VorlithAudioProcessor processor;
        // Held by pointer so a test can destroy it while a dialog waits, and so TearDown can
        // destroy it before leftover windows are closed.
        std::unique_ptr<VorlithAudioProcessorEditor> editor = std::make_unique<VorlithAudioProcessorEditor> (processor);
        // Every URL handed to the page opener, with its parameters; the tests expect it to stay
        // empty unless the notice's first button was pressed.
        juce::StringArray openedPages;

        void SetUp() override
        {
            // The tests set the update flag themselves: the real check must not overwrite it.
            processor.waitForUpdateCheck();
            // With the timer stopped, the badge and readouts change only when a test calls
            // timerCallback itself.
            editor->stopTimer();
            // Replaces the real page launch; returning true reports the page as opened.
            EditorPlatform::setPageOpener ([this] (const juce::URL& url) {
                openedPages.add (url.toString (true));
                return true;
            });
        }

        void TearDown() override
        {
            // Destroying the editor first lets it dispose of its own dialogs; the loop below then
            // ends the modal state of any alert window still on the desktop.
            editor.reset();
            dispatchPendingMessages();

            for (auto* window : alertWindows())
                window->exitModalState (0);

            dispatchPendingMessages();
            // Empty functions restore the platform defaults, so a later test inherits neither this
            // recorder nor an injected language.
            EditorPlatform::setPageOpener ({});
            EditorPlatform::setLanguageSource ({});
        }

        void useLanguage (const juce::String& language)
        {
            // The language is captured by value, so the source keeps answering it after the
            // caller's string is gone.
            EditorPlatform::setLanguageSource ([language] { return language; });
        }

        // The update flag is set right before the click that reads it.
        void clickLogo (bool updateAvailable)
        {
            processor.updateAvailable.store (updateAvailable);
            logoButton (*editor).triggerClick();
            dispatchPendingMessages();
        }

        // Expects exactly one alert window on the desktop and returns the last one found.
        juce::AlertWindow& onlyWindow()
        {
            auto windows = alertWindows();
            EXPECT_EQ (windows.size(), 1u);
            return *windows.back();
        }

        // Clicks the button whose command ID equals result, the code the dialog's callback
        // receives, then lets that callback run.
        void answer (juce::AlertWindow& window, int result)
        {
            auto* button = alertButton (window, result);
            ASSERT_NE (button, nullptr);
            button->triggerClick();
            dispatchPendingMessages();
        }

        static bool visibleAndModal (juce::AlertWindow& window)
        {
            return window.isVisible() && window.isCurrentlyModal();
        }
    };
}

// Codes are matched exactly: ja-JP and ja give Japanese, while upper-case JA, another language and
// the empty string fall back to English.
TEST_F (EditorDialogs, TextsByLanguage)
{
    const std::pair<const char*, bool> rows[] = {
        { "en-US", false },
        { "ja-JP", true },
        { "ja", true },
        { "zh-CN", false },
        { "JA", false },
        { "", false },
    };

    for (auto& [language, isJapanese] : rows)
    {
        const auto texts = DialogTexts::forLanguage (language);
        const auto expected = isJapanese ? japanese() : english();

        EXPECT_EQ (texts.aboutTitle, expected.aboutTitle) << language;
        EXPECT_EQ (texts.noticeTitle, expected.noticeTitle) << language;
        EXPECT_EQ (texts.noticeMessage, expected.noticeMessage) << language;
        EXPECT_EQ (texts.noticeOpenButton, expected.openButton) << language;
        EXPECT_EQ (texts.noticeLaterButton, expected.laterButton) << language;
        expectAboutText (texts.aboutText, expected, language);
    }

    // One About button label serves both languages.
    EXPECT_STREQ (DialogTexts::aboutButton, "  OK  ");
}

TEST_F (EditorDialogs, WithoutAnUpdateTheLogoShowsTheAboutBox)
{
    // The second language's About box must replace the first one, since onlyWindow still expects a
    // single window.
    for (auto* language : { "en-US", "ja-JP" })
    {
        useLanguage (language);
        clickLogo (false);

        auto& about = onlyWindow();
        const auto texts = DialogTexts::forLanguage (language);

        EXPECT_EQ (about.getName(), texts.aboutTitle);
        // The expected description is the title, a full stop and a space, then the message with
        // its line feeds.
        EXPECT_EQ (about.getDescription(), texts.aboutTitle + ". " + texts.aboutText);
        EXPECT_EQ (about.getAlertType(), juce::MessageBoxIconType::NoIcon);
        ASSERT_EQ (about.getNumButtons(), 1);
        ASSERT_NE (alertButton (about, 1), nullptr);
        EXPECT_EQ (alertButton (about, 1)->getButtonText(), "  OK  ");
        EXPECT_TRUE (visibleAndModal (about));

        answer (about, 1);
        EXPECT_FALSE (about.isVisible());
        EXPECT_FALSE (about.isCurrentlyModal());
        // Confirming the About box must not open any page.
        EXPECT_TRUE (openedPages.isEmpty());
    }
}

TEST_F (EditorDialogs, TheUpdateNoticeOpensTheWebPageOrFallsBackToTheAboutBox)
{
    for (auto* language : { "en-US", "ja-JP" })
    {
        useLanguage (language);
        const auto texts = DialogTexts::forLanguage (language);

        // Result 1 presses the open button and 2 the later button; 0 ends the modal state without
        // a button, as closing the window would.
        for (int result : { 1, 2, 0 })
        {
            openedPages.clear();
            clickLogo (true);

            auto windows = alertWindows();
            juce::AlertWindow* notice = nullptr;

            // Earlier rounds can leave hidden dialogs on the desktop, so the notice is taken as
            // the visible window.
            for (auto* window : windows)
                if (window->isVisible())
                    notice = window;

            ASSERT_NE (notice, nullptr);
            EXPECT_EQ (notice->getName(), texts.noticeTitle);
            EXPECT_EQ (notice->getDescription(), texts.noticeTitle + ". " + texts.noticeMessage);
            EXPECT_EQ (notice->getAlertType(), juce::MessageBoxIconType::WarningIcon);
            ASSERT_EQ (notice->getNumButtons(), 2);
            EXPECT_EQ (alertButton (*notice, 1)->getButtonText(), texts.noticeOpenButton);
            EXPECT_EQ (alertButton (*notice, 2)->getButtonText(), texts.noticeLaterButton);

            if (result == 0)
            {
                notice->exitModalState (0);
                dispatchPendingMessages();
            }
            else
            {
                answer (*notice, result);
            }

            EXPECT_FALSE (notice->isVisible());

            juce::AlertWindow* about = nullptr;

            for (auto* window : alertWindows())
                if (window->isVisible())
                    about = window;

            // Only the open button reaches the web page, exactly once, and it shows no About box;
            // both other answers fall back to the About box and open nothing.
            if (result == 1)
            {
                EXPECT_EQ (about, nullptr) << language;
                EXPECT_EQ (openedPages, juce::StringArray ({ VORLITH_MAKER_WEBSITE }));
                continue;
            }

            ASSERT_NE (about, nullptr) << language << " result " << result;
            EXPECT_TRUE (openedPages.isEmpty());
            EXPECT_EQ (about->getName(), texts.aboutTitle);
            EXPECT_EQ (about->getDescription(), texts.aboutTitle + ". " + texts.aboutText);
            EXPECT_TRUE (visibleAndModal (*about));
            answer (*about, 1);
            EXPECT_FALSE (about->isVisible());
        }
    }
}

// With the flag set, the badge raises the notice just as the logo does, recognised here by its
// warning icon.
TEST_F (EditorDialogs, TheBadgeOpensTheSameDialogs)
{
    useLanguage ("en-US");
    processor.updateAvailable.store (true);
    notificationButton (*editor).triggerClick();
    dispatchPendingMessages();

    EXPECT_EQ (onlyWindow().getAlertType(), juce::MessageBoxIconType::WarningIcon);
}

TEST_F (EditorDialogs, ASecondShowingReplacesOnlyTheWindowOfItsKind)
{
    useLanguage ("en-US");

    clickLogo (true);
    // A SafePointer turns null once its window is deleted, which is how the replacement is
    // observed below.
    juce::Component::SafePointer<juce::AlertWindow> firstNotice (&onlyWindow());
    answer (*firstNotice, 2);

    juce::Component::SafePointer<juce::AlertWindow> firstAbout;
    for (auto* window : alertWindows())
        if (window != firstNotice.getComponent())
            firstAbout = window;

    ASSERT_NE (firstAbout, nullptr);
    answer (*firstAbout, 1);

    // The new notice replaces the first notice, but the answered About box stays alive, so two
    // windows remain: the old About box and the new notice.
    clickLogo (true);
    EXPECT_EQ (firstNotice, nullptr);
    EXPECT_NE (firstAbout, nullptr);
    EXPECT_EQ (alertWindows().size(), 2u);
}

// For both kinds of dialog, destroying the editor while the dialog waits must remove the window at
// once and leave no modal component. Running the queued messages afterwards must never reach the
// page opener.
TEST_F (EditorDialogs, CallbacksAfterTheEditorIsGoneLeaveItAlone)
{
    for (bool updateAvailable : { false, true })
    {
        // A fresh editor for each round, since the previous round destroyed its editor.
        editor = std::make_unique<VorlithAudioProcessorEditor> (processor);
        clickLogo (updateAvailable);
        ASSERT_EQ (alertWindows().size(), 1u);

        // The host closes the plug-in window while the dialog waits for an answer.
        editor.reset();
        EXPECT_TRUE (alertWindows().empty());

        dispatchPendingMessages();
        EXPECT_TRUE (alertWindows().empty());
        EXPECT_TRUE (openedPages.isEmpty());
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    }
}

// The badge follows the flag only while the editor is visible. While hidden, it keeps its last
// state even though other controls, such as the Type A switch, still take their parameter values.
TEST_F (EditorDialogs, TheBadgeFollowsTheUpdateFlagOnlyWhileShowing)
{
    // Placed on the desktop so that setVisible makes the editor truly showing.
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto& badge = notificationButton (*editor);

    processor.updateAvailable.store (true);
    editor->timerCallback();
    EXPECT_TRUE (badge.isVisible());

    // A red disc with a white exclamation mark lies over the logo's right end.
    auto snapshot = editor->createComponentSnapshot ({ 930, 6, 24, 24 });
    EXPECT_EQ (snapshot.getPixelAt (4, 12).getARGB(), 0xffff0000u);
    EXPECT_EQ (snapshot.getPixelAt (12, 8).getARGB(), 0xffffffffu);
    EXPECT_EQ (snapshot.getPixelAt (12, 19).getARGB(), 0xffffffffu);

    editor->setVisible (false);
    processor.updateAvailable.store (false);
    processor.typeAParam->setValueNotifyingHost (1.0f);
    editor->timerCallback();
    EXPECT_TRUE (badge.isVisible());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (*editor, "Type A")).getToggleState());

    editor->setVisible (true);
    editor->timerCallback();
    EXPECT_FALSE (badge.isVisible());

    auto hidden = editor->createComponentSnapshot ({ 930, 6, 24, 24 });
    // Once the badge is hidden, the red pixel is gone from its area.
    EXPECT_NE (hidden.getPixelAt (4, 12).getARGB(), 0xffff0000u);
}

TEST_F (EditorDialogs, AClickWhereTheBadgeOverlapsTheLogoReachesTheBadge)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    processor.updateAvailable.store (true);
    editor->timerCallback();

    // Point 940,20 lies inside both the logo (614 to 945 across) and the badge (930 to 954). The
    // badge wins because it is the last child and so sits on top. Point 900,20 lies in the logo
    // alone.
    EXPECT_EQ (editor->getComponentAt (940, 20), &notificationButton (*editor));
    EXPECT_EQ (editor->getComponentAt (900, 20), &logoButton (*editor));
}
