#include "Background.h"
#include "DigitGlyphs.h"
#include "FaderKnob.h"
#include "KeySwitches.h"
#include "LampSwitches.h"
#include "WordMarks.h"

#include <juce_events/juce_events.h>

#include <iostream>

// Draws the editor's eleven pictures and writes them as PNG files into the given folder.
// Opaque pictures are drawn into RGB images, which JUCE writes as RGB PNGs; the others are
// drawn into ARGB images and come out as RGBA. JUCE writes 8 bits per channel, not interlaced.
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: VorlithArtwork <output folder>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const std::pair<const char*, juce::Image> pictures[] {
        { "backgroundImage", Background::background() },
        { "logoImage", WordMarks::productMark() },
        { "enableButtonImage", KeySwitches::enableKey() },
        { "normalButtonImage", KeySwitches::letteredKey ("NORMAL") },
        { "typeAButtonImage", KeySwitches::letteredKey ("TYPE-A") },
        { "typeNButtonImage", KeySwitches::letteredKey ("TYPE-N") },
        { "soloButtonImage", LampSwitches::lamp ("SOLO", juce::Colour (0xff2f7dff)) },
        { "invertButtonImage", LampSwitches::lamp ("INVERT", juce::Colour (0xffff8c1a)) },
        { "faderKnobImage", FaderKnob::knob() },
        { "digitStripImage", DigitGlyphs::strip() },
        { "digitDotImage", DigitGlyphs::dot() },
    };

    for (const auto& [name, picture] : pictures)
    {
        const auto file = folder.getChildFile (juce::String (name) + ".png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        if (stream.failedToOpen() || ! png.writeImageToStream (picture, stream))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
