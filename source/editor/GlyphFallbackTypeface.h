#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

/** A typeface that draws each character with the first of several faces that has a glyph for
    it, so that no face's missing-glyph box stands in for a character another face can draw.
    JUCE's own per-character fallback never triggers for a face that lacks a character, because
    JUCE then draws that face's missing-glyph outline instead.

    Glyphs are copied on first use. Every face's outlines are scaled to the same font height, so
    glyphs of different faces sit together on one baseline. A face that lists a character but
    cannot load its glyph is passed over for the next face that has it.
*/
class GlyphFallbackTypeface : public juce::CustomTypeface
{
public:
    struct Face
    {
        juce::Typeface::Ptr typeface;

        /** True where the face has a glyph of its own for the character. */
        std::function<bool (juce::juce_wchar)> hasGlyphFor;
    };

    /** facesInOrder: the first face, the one the text is meant to look like, gives the ascent
        and the missing-glyph box for characters that none of the faces has. Must not be empty.
    */
    GlyphFallbackTypeface (const juce::String& typefaceName, std::vector<Face> facesInOrder);

    /** The faces it draws with, in the order given. */
    const std::vector<Face>& getFaces() const noexcept;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    /** Adds the face's glyph of drawnAs as the glyph of character; false where the face cannot
        give a glyph of its own.
    */
    bool copyGlyph (juce::Typeface& face, juce::juce_wchar drawnAs, juce::juce_wchar character);

    std::vector<Face> faces;

    JUCE_DECLARE_NON_COPYABLE (GlyphFallbackTypeface)
};
