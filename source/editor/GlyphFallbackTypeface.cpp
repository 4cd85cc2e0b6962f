#include "editor/GlyphFallbackTypeface.h"

GlyphFallbackTypeface::GlyphFallbackTypeface (const juce::String& typefaceName, std::vector<Face> facesInOrder)
    : faces (std::move (facesInOrder))
{
    jassert (! faces.empty());
    setCharacteristics (typefaceName, "Regular", faces.front().typeface->getAscent(), L' ');
}

bool GlyphFallbackTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    for (auto& face : faces)
        if (face.hasGlyphFor (character))
            return copyGlyph (*face.typeface, character);

    // Drawn as the first face alone would draw it.
    return copyGlyph (*faces.front().typeface, character);
}

// Not addGlyphsFromOtherTypeface: that also takes on the other face's ascent, which must stay
// the first face's, and pairs kerning across faces that were never designed together.
bool GlyphFallbackTypeface::copyGlyph (juce::Typeface& face, juce::juce_wchar character)
{
    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (character), glyphNumbers, offsets);

    if (glyphNumbers.size() != 1 || offsets.size() != 2)
        return false;

    juce::Path outline;
    face.getOutlineForGlyph (glyphNumbers.getFirst(), outline);
    addGlyph (character, outline, offsets[1]);
    return true;
}
