/*
 * Chooses the typeface a look-and-feel uses for dialog text: the wanted family if JUCE already
 * lists it, otherwise on Linux a fontconfig search for faces preferred for the given language.
 * find returns a Choice holding a family name, a GlyphFallbackTypeface assembled from several
 * faces, or nothing, and Choice::applyTo installs it as the default sans-serif. Faces JUCE's own
 * scan passed over are shown to it through FontCollections before their family is looked up again.
 */
#include "editor/InstalledTypeface.h"

#include "editor/FontCollections.h"
#include "editor/GlyphFallbackTypeface.h"

#if JUCE_LINUX
#include <fontconfig/fontconfig.h>
#endif

#include <memory>
#include <optional>

namespace InstalledTypeface
{
    namespace
    {
        bool juceKnows (const juce::String& family)
        {
            // An empty name never counts, whatever findAllTypefaceNames lists.
            return family.isNotEmpty() && juce::Font::findAllTypefaceNames().contains (family);
        }

#if JUCE_LINUX
        // These deleters let unique_ptr and shared_ptr free fontconfig objects with the matching
        // destroy call.
        struct PatternDeleter
        {
            void operator() (FcPattern* p) const { FcPatternDestroy (p); }
        };
        struct FontSetDeleter
        {
            void operator() (FcFontSet* s) const { FcFontSetDestroy (s); }
        };
        struct CharSetDeleter
        {
            void operator() (FcCharSet* s) const { FcCharSetDestroy (s); }
        };

        using CharSetPtr = std::shared_ptr<FcCharSet>;

        const FcChar8* fcText (const char* text)
        {
            return reinterpret_cast<const FcChar8*> (text);
        }

        juce::String toString (const FcChar8* text)
        {
            return juce::String::fromUTF8 (reinterpret_cast<const char*> (text));
        }

        bool coversLanguage (FcPattern* font, const FcChar8* language)
        {
            FcLangSet* languages = nullptr;

            // Only an exact match counts; a face that lists the language only for another
            // territory is rejected.
            return FcPatternGetLangSet (font, FC_LANG, 0, &languages) == FcResultMatch
                   && FcLangSetHasLang (languages, language) == FcLangEqual;
        }

        bool isScalable (FcPattern* font)
        {
            FcBool scalable = FcFalse;
            return FcPatternGetBool (font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable == FcTrue;
        }

        // The face's characters; it stays owned by its pattern, which the font set keeps.
        FcCharSet* charactersOf (FcPattern* font)
        {
            FcCharSet* characters = nullptr;
            return FcPatternGetCharSet (font, FC_CHARSET, 0, &characters) == FcResultMatch ? characters : nullptr;
        }

        juce::String familyJuceKnows (FcPattern* font)
        {
            FcChar8* family = nullptr;

            // A pattern may list several family names, such as a localised one and a Latin one;
            // the first that JUCE knows is returned.
            for (int i = 0; FcPatternGetString (font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
                if (juceKnows (toString (family)))
                    return toString (family);

            return {};
        }

        // The face's family as JUCE names it, after JUCE has been shown the face's file if its
        // own scan passed over it.
        juce::String juceFamilyOf (FcPattern* font)
        {
            if (auto family = familyJuceKnows (font); family.isNotEmpty())
                return family;

            FcChar8* file = nullptr;

            // Without a file path, or when the file cannot be added, the face stays unusable and
            // an empty family is returned.
            if (FcPatternGetString (font, FC_FILE, 0, &file) != FcResultMatch
                || ! FontCollections::addToJuceFontList (juce::File (toString (file))))
                return {};

            // Looked up again now that the face's file has been added to JUCE's font list.
            return familyJuceKnows (font);
        }

        CharSetPtr charSetOf (const juce::String& text)
        {
            CharSetPtr characters (FcCharSetCreate(), CharSetDeleter());

            // A failed FcCharSetCreate leaves a null pointer, which findCovering treats as no
            // search.
            if (characters != nullptr)
                for (auto c : text)
                    FcCharSetAddChar (characters.get(), static_cast<FcChar32> (c));

            return characters;
        }

        // A face of the sorted set, with the family JUCE knows it by.
        struct SortedFace
        {
            FcPattern* pattern;
            juce::String family;
        };

        GlyphFallbackTypeface::Face faceFor (const SortedFace& face)
        {
            FcChar8* style = nullptr;
            // A pattern without a style name falls back to Regular.
            const auto styleName = FcPatternGetString (face.pattern, FC_STYLE, 0, &style) == FcResultMatch
                                       ? toString (style)
                                       : juce::String ("Regular");

            // Shared, so that the set of characters outlives the font set it came from.
            CharSetPtr characters (FcCharSetCopy (charactersOf (face.pattern)), CharSetDeleter());

            // Through JUCE's typeface cache, so that opening the editor again reuses the faces.
            return { juce::Font (face.family, styleName, 16.0f).getTypefacePtr(),
                     [characters] (juce::juce_wchar c) { return FcCharSetHasChar (characters.get(), static_cast<FcChar32> (c)) == FcTrue; } };
        }

        // Each character from the first face that has it, led by the preferred face; only the
        // faces that give one of the characters are kept, in the order of the user's preference.
        Choice gatherFaces (FcFontSet& fonts, const SortedFace& preferred, const FcCharSet& needed)
        {
            std::vector<SortedFace> chosen { preferred };
            // missing starts as the needed characters the preferred face lacks; each kept face
            // subtracts what it supplies, and the loop ends once nothing is missing or a
            // subtraction fails and leaves null.
            CharSetPtr missing (FcCharSetSubtract (&needed, charactersOf (preferred.pattern)), CharSetDeleter());

            for (int i = 0; i < fonts.nfont && missing != nullptr && FcCharSetCount (missing.get()) > 0; ++i)
            {
                auto* font = fonts.fonts[i];
                auto* characters = charactersOf (font);

                // Skipped: the preferred face itself, faces without a character set or not
                // scalable, and faces that supply none of the still-missing characters, so every
                // kept face contributes something.
                if (font == preferred.pattern || characters == nullptr || ! isScalable (font)
                    || FcCharSetIntersectCount (missing.get(), characters) == 0)
                    continue;

                // A face JUCE cannot name even after its file is added is passed over, and its
                // characters stay missing for later faces.
                if (auto family = juceFamilyOf (font); family.isNotEmpty())
                {
                    chosen.push_back ({ font, family });
                    // Example: if the preferred face lacks X and Y and this face has only X,
                    // missing becomes {Y} and later faces are checked for Y alone.
                    missing.reset (FcCharSetSubtract (missing.get(), characters), CharSetDeleter());
                }
            }

            std::vector<GlyphFallbackTypeface::Face> faces;
            juce::StringArray families;

            for (auto& face : chosen)
            {
                faces.push_back (faceFor (face));
                families.add (face.family);
            }

            // Joining the families with " + " makes the same faces in the same order give the same
            // name, which applyTo compares; characters no face supplies fall to the first face's
            // missing-glyph box.
            return { {}, new GlyphFallbackTypeface (families.joinIntoString (" + "), std::move (faces)) };
        }

        Choice findCovering (const juce::String& fontLanguage, const juce::String& textToCover)
        {
            const auto* language = fcText (fontLanguage.toRawUTF8());
            std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());
            const auto needed = charSetOf (textToCover);

            if (pattern == nullptr || needed == nullptr)
                return {};

            // Asking for sans-serif in the language, then applying the user's configuration and
            // defaults, gives the order fontconfig itself would use for that language.
            FcPatternAddString (pattern.get(), FC_FAMILY, fcText ("sans-serif"));
            FcPatternAddString (pattern.get(), FC_LANG, language);
            FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute (pattern.get());

            // Every installed face in the order of the user's preference for this language;
            // the best one may still lack the script when no installed face has it.
            auto result = FcResultNoMatch;
            // With trim false every face stays in the sorted set, even those adding no coverage,
            // so gatherFaces can still draw on them.
            std::unique_ptr<FcFontSet, FontSetDeleter> fonts (FcFontSort (nullptr, pattern.get(), FcFalse, nullptr, &result));

            if (fonts == nullptr)
                return {};

            std::optional<SortedFace> preferred;

            for (int i = 0; i < fonts->nfont; ++i)
            {
                auto* font = fonts->fonts[i];

                // Only scalable faces that declare the language are candidates.
                if (! coversLanguage (font, language) || ! isScalable (font))
                    continue;

                const auto* characters = charactersOf (font);
                const auto coversText = characters != nullptr && FcCharSetIsSubset (needed.get(), characters) == FcTrue;

                // Once a leader is chosen, only a later face covering all the text can still
                // replace it.
                if (preferred.has_value() && ! coversText)
                    continue;

                if (auto family = juceFamilyOf (font); family.isNotEmpty())
                {
                    // A face covering every needed character is used alone by family name; the
                    // first usable face that falls short becomes the leader for gathering.
                    if (coversText)
                        return { family, nullptr };

                    preferred = SortedFace { font, family };
                }
            }

            // No scalable face for the language that JUCE can name: the empty Choice leaves the
            // look-and-feel unchanged.
            if (! preferred.has_value())
                return {};

            return gatherFaces (*fonts, *preferred, *needed);
        }
#endif
    }

    void Choice::applyTo (juce::LookAndFeel& lookAndFeel) const
    {
        // A typeface takes precedence over a family name, and an empty Choice changes nothing.
        if (typeface != nullptr)
        {
            // The same faces in the same order give the same name: keep the glyphs copied so far.
            if (lookAndFeel.getTypefaceForFont (juce::Font())->getName() != typeface->getName())
                lookAndFeel.setDefaultSansSerifTypeface (typeface);
        }
        else if (family.isNotEmpty())
        {
            // Cleared first so that a typeface object set earlier does not stand in for the family
            // name.
            lookAndFeel.setDefaultSansSerifTypeface (nullptr);
            lookAndFeel.setDefaultSansSerifTypefaceName (family);
        }
    }

    Choice find (const juce::String& wantedFamily, const juce::String& fontLanguage, const juce::String& textToCover)
    {
        if (juceKnows (wantedFamily))
            return { wantedFamily, nullptr };

#if JUCE_LINUX
        // An empty language skips the search and returns an empty Choice.
        if (fontLanguage.isNotEmpty())
            return findCovering (fontLanguage, textToCover);
#else
        juce::ignoreUnused (fontLanguage, textToCover);
#endif

        return {};
    }
}
