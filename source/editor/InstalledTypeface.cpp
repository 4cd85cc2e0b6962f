#include "editor/InstalledTypeface.h"

#include "editor/FontCollections.h"

#if JUCE_LINUX
#include <fontconfig/fontconfig.h>
#endif

#include <memory>

namespace InstalledTypeface
{
    namespace
    {
        bool juceKnows (const juce::String& family)
        {
            return family.isNotEmpty() && juce::Font::findAllTypefaceNames().contains (family);
        }

#if JUCE_LINUX
        struct PatternDeleter
        {
            void operator() (FcPattern* p) const { FcPatternDestroy (p); }
        };
        struct FontSetDeleter
        {
            void operator() (FcFontSet* s) const { FcFontSetDestroy (s); }
        };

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

            return FcPatternGetLangSet (font, FC_LANG, 0, &languages) == FcResultMatch
                   && FcLangSetHasLang (languages, language) == FcLangEqual;
        }

        bool isScalable (FcPattern* font)
        {
            FcBool scalable = FcFalse;
            return FcPatternGetBool (font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable == FcTrue;
        }

        juce::String familyJuceKnows (FcPattern* font)
        {
            FcChar8* family = nullptr;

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

            if (FcPatternGetString (font, FC_FILE, 0, &file) != FcResultMatch
                || ! FontCollections::addToJuceFontList (juce::File (toString (file))))
                return {};

            return familyJuceKnows (font);
        }

        juce::String findCovering (const juce::String& fontLanguage)
        {
            const auto* language = fcText (fontLanguage.toRawUTF8());
            std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());

            if (pattern == nullptr)
                return {};

            FcPatternAddString (pattern.get(), FC_FAMILY, fcText ("sans-serif"));
            FcPatternAddString (pattern.get(), FC_LANG, language);
            FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute (pattern.get());

            // Every installed face in the order of the user's preference for this language;
            // the best one may still lack the script when no installed face has it.
            auto result = FcResultNoMatch;
            std::unique_ptr<FcFontSet, FontSetDeleter> fonts (FcFontSort (nullptr, pattern.get(), FcFalse, nullptr, &result));

            if (fonts == nullptr)
                return {};

            for (int i = 0; i < fonts->nfont; ++i)
            {
                auto* font = fonts->fonts[i];

                if (coversLanguage (font, language) && isScalable (font))
                    if (auto family = juceFamilyOf (font); family.isNotEmpty())
                        return family;
            }

            return {};
        }
#endif
    }

    juce::String find (const juce::String& wantedFamily, const juce::String& fontLanguage)
    {
        if (juceKnows (wantedFamily))
            return wantedFamily;

#if JUCE_LINUX
        if (fontLanguage.isNotEmpty())
            return findCovering (fontLanguage);
#else
        juce::ignoreUnused (fontLanguage);
#endif

        return {};
    }
}
