#pragma once

#include <juce_graphics/juce_graphics.h>

/** Makes installed font files known to JUCE that its own font scan passes over. */
namespace FontCollections
{
    /** Adds every scalable face of the file to JUCE's font list, so that JUCE finds it by family
        name. Each file is added once per process; false when it could not be added.
    */
    bool addToJuceFontList (const juce::File& fontFile);

    /** The private folder that holds the links JUCE reads the added files through, or File()
        while there is none. Only the tests ask.
    */
    juce::File linkFolder();
}
