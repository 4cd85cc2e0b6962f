/*
 * Shows the about box, or first an update notice when the processor's updateAvailable flag is set;
 * choosing button 1 on the notice opens the maker's web page, and any other result leads on to the
 * about box. Each dialog is an AlertWindow held by the editor in a unique_ptr and run modally
 * without blocking. Its callback passes the button result back to a member that ends the modal
 * state and hides the window.
 */
#include "editor/VorlithAudioProcessorEditor.h"

#include "editor/DialogTexts.h"
#include "editor/EditorPlatform.h"

// The host may close the plug-in window while a dialog is open: the editor then deletes the
// dialog, and JUCE still delivers its callback afterwards. The callbacks hold the editor only
// through a safe pointer and leave it alone once it is gone.

void VorlithAudioProcessorEditor::showAboutOrUpdateNotice()
{
    const auto texts = DialogTexts::forLanguage (EditorPlatform::getDisplayLanguage());

    if (! audioProcessor.updateAvailable.load())
    {
        showAboutBox (texts.aboutTitle, texts.aboutText);
        return;
    }

    // Assigning the unique_ptr deletes any notice window left from an earlier call.
    updateNoticeWindow = std::make_unique<juce::AlertWindow> (texts.noticeTitle, texts.noticeMessage,
                                                              juce::MessageBoxIconType::WarningIcon);
    updateNoticeWindow->addButton (texts.noticeOpenButton, 1);
    updateNoticeWindow->addButton (texts.noticeLaterButton, 2);

    // The about title and text are captured by value, so the about box that follows the notice
    // shows the texts in the language chosen when the notice opened.
    auto onUpdateNoticeClosed = [editor = juce::Component::SafePointer<VorlithAudioProcessorEditor> (this),
                                 aboutTitle = texts.aboutTitle,
                                 aboutText = texts.aboutText] (int result) {
        if (editor != nullptr)
            editor->updateNoticeClosed (result, aboutTitle, aboutText);
    };

    // The last argument asks JUCE not to delete the window when it is dismissed, so ownership
    // stays with the editor's unique_ptr.
    updateNoticeWindow->enterModalState (true, juce::ModalCallbackFunction::create (onUpdateNoticeClosed), false);
    updateNoticeWindow->grabKeyboardFocus();
}

void VorlithAudioProcessorEditor::updateNoticeClosed (int result, const juce::String& title, const juce::String& text)
{
    if (updateNoticeWindow != nullptr)
    {
        updateNoticeWindow->exitModalState (result);
        updateNoticeWindow->setVisible (false);
    }

    // Result 1 is the open button; result 2, and any other result, fall through to the about box.
    if (result == 1)
    {
        EditorPlatform::openWebPage (juce::URL (VORLITH_MAKER_WEBSITE));
        return;
    }

    showAboutBox (title, text);
}

void VorlithAudioProcessorEditor::showAboutBox (const juce::String& title, const juce::String& text)
{
    // The message is empty here and is set after the button is added.
    aboutWindow = std::make_unique<juce::AlertWindow> (title, juce::String(), juce::MessageBoxIconType::NoIcon);
    aboutWindow->addButton (DialogTexts::aboutButton, 1);
    aboutWindow->setMessage (text);

    auto onAboutClosed = [editor = juce::Component::SafePointer<VorlithAudioProcessorEditor> (this)] (int result) {
        if (editor != nullptr)
            editor->aboutClosed (result);
    };

    aboutWindow->enterModalState (true, juce::ModalCallbackFunction::create (onAboutClosed), false);
    aboutWindow->grabKeyboardFocus();
}

void VorlithAudioProcessorEditor::aboutClosed (int result)
{
    if (aboutWindow != nullptr)
    {
        aboutWindow->exitModalState (result);
        // The window is only hidden; the object lives on until the next showAboutBox replaces it
        // or the editor is destroyed.
        aboutWindow->setVisible (false);
    }
}
