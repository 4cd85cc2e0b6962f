/*
 * Renders the editor off-screen to PNG twice: once as constructed, and once after six parameters
 * are changed through setValueNotifyingHost.
 */
#include "editor/VorlithAudioProcessorEditor.h"

#include <iostream>

namespace
{
    bool writeSnapshot (VorlithAudioProcessorEditor& editor, const juce::File& file)
    {
        // The editor's timer tick is run by hand so that whatever it updates happens before the
        // capture, since no message loop runs here.
        editor.timerCallback();
        auto image = editor.createComponentSnapshot (editor.getLocalBounds());

        // JUCE's FileOutputStream appends to an existing file, so the old PNG is removed first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        return stream.openedOk() && png.writeImageToStream (image, stream);
    }
}

// Renders the editor window as the README shows it: with its defaults, and with Type A,
// Solo L and Invert R on and both faders moved.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: VorlithEditorScreenshots <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    VorlithAudioProcessor processor;
    VorlithAudioProcessorEditor editor (processor);

    if (! writeSnapshot (editor, folder.getChildFile ("editor-default.png")))
        return 1;

    // The values are normalised from 0 to 1, so the faders are set to three quarters and one
    // quarter of their range.
    processor.normalParam->setValueNotifyingHost (0.0f);
    processor.typeAParam->setValueNotifyingHost (1.0f);
    processor.soloLParam->setValueNotifyingHost (1.0f);
    processor.invertRParam->setValueNotifyingHost (1.0f);
    processor.sideParam->setValueNotifyingHost (0.75f);
    processor.outputParam->setValueNotifyingHost (0.25f);

    if (! writeSnapshot (editor, folder.getChildFile ("editor-typea-solol-invertr.png")))
        return 1;

    return 0;
}
