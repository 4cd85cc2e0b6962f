#include "editor/GlyphFallbackTypeface.h"

namespace
{
    // A face that cannot load a glyph it lists (a damaged outline, a bitmap-only glyph) asks
    // JUCE's fallback typeface for it instead. Where a gathered typeface is the default one, that
    // is the gathered typeface itself, which would ask the same face again without end. The copy
    // under way on this thread tells such a call apart from a first request.
    struct CopyUnderWay
    {
        const GlyphFallbackTypeface* into = nullptr;
        bool faceFellBack = false;
    };

    thread_local CopyUnderWay* copyUnderWay = nullptr;

    // A noncharacter: no face maps it, so every face draws it as its missing-glyph box.
    constexpr juce::juce_wchar unmappedCharacter = 0x10ffff;
}

GlyphFallbackTypeface::GlyphFallbackTypeface (const juce::String& typefaceName, std::vector<Face> facesInOrder)
    : faces (std::move (facesInOrder))
{
    jassert (! faces.empty());
    setCharacteristics (typefaceName, "Regular", faces.front().typeface->getAscent(), L' ');
}

bool GlyphFallbackTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    if (copyUnderWay != nullptr && copyUnderWay->into == this)
    {
        copyUnderWay->faceFellBack = true;
        return false;
    }

    for (auto& face : faces)
        if (face.hasGlyphFor (character) && copyGlyph (*face.typeface, character, character))
            return true;

    // Drawn as the first face alone would draw it, or with its missing-glyph box where it lists
    // the character but cannot load it (it was tried above).
    auto& leader = faces.front();

    if (! leader.hasGlyphFor (character) && copyGlyph (*leader.typeface, character, character))
        return true;

    return copyGlyph (*leader.typeface, unmappedCharacter, character);
}

const std::vector<GlyphFallbackTypeface::Face>& GlyphFallbackTypeface::getFaces() const noexcept
{
    return faces;
}

// Not addGlyphsFromOtherTypeface: that also takes on the other face's ascent, which must stay
// the first face's, and pairs kerning across faces that were never designed together.
bool GlyphFallbackTypeface::copyGlyph (juce::Typeface& face, juce::juce_wchar drawnAs, juce::juce_wchar character)
{
    CopyUnderWay copy { this };
    const juce::ScopedValueSetter<CopyUnderWay*> marked (copyUnderWay, &copy);

    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (drawnAs), glyphNumbers, offsets);

    if (copy.faceFellBack || glyphNumbers.size() != 1 || offsets.size() != 2)
        return false;

    // A glyph that falls back to this typeface has no outline here either.
    juce::Path outline;

    if (! face.getOutlineForGlyph (glyphNumbers.getFirst(), outline))
        return false;

    addGlyph (character, outline, offsets[1]);
    return true;
}
