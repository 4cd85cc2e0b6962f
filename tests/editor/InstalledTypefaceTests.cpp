#include "EditorTestSupport.h"

#include "editor/DialogTexts.h"
#include "editor/GlyphFallbackTypeface.h"
#include "editor/InstalledTypeface.h"

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    constexpr juce::juce_wchar hiraganaA = 0x3042;
    constexpr juce::juce_wchar hanHan = 0x6c49;
    constexpr juce::juce_wchar brailleDot1 = 0x2801; // only DejaVu has it here

    bool juceKnows (const juce::String& family)
    {
        return juce::Font::findAllTypefaceNames().contains (family);
    }

    juce::String stockFamily()
    {
        return juce::Font::getDefaultTypefaceForFont (juce::Font())->getName();
    }

    struct Glyph
    {
        juce::Path outline;
        float width = 0.0f;

        bool operator== (const Glyph& other) const { return outline == other.outline && width == other.width; }
    };

    Glyph glyphOf (juce::Typeface& typeface, juce::juce_wchar character)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        Glyph glyph;
        typeface.getOutlineForGlyph (glyphs.getFirst(), glyph.outline);
        glyph.width = offsets[1];
        return glyph;
    }

    juce::Typeface::Ptr systemTypeface (const juce::String& family)
    {
        return juce::Typeface::createSystemTypefaceFor (juce::Font (family, 16.0f, juce::Font::plain));
    }
}

// An installed face stands in for the Windows faces, which no Linux machine has.
TEST (InstalledTypeface, TheNamedFaceWhenInstalled)
{
    const auto installed = stockFamily();
    ASSERT_TRUE (juceKnows (installed)) << installed;

    for (const auto* fontLanguage : { "ja", "" })
    {
        const auto choice = InstalledTypeface::find (installed, fontLanguage, DialogTexts::charactersToCover());
        EXPECT_EQ (choice.family, installed);
        EXPECT_EQ (choice.typeface, nullptr);
    }
}

// The test packages install Noto Sans CJK, which Debian ships only as font collections (.ttc),
// files that JUCE's own font scan passes over. Its faces have Latin letters too.
TEST (InstalledTypeface, AnInstalledFaceThatCoversTheScriptAndTheTextWhenTheNamedOneIsMissing)
{
    const std::tuple<const char*, const char*, juce::juce_wchar> rows[] = {
        { "Meiryo UI", "ja", hiraganaA },
        { "Microsoft YaHei UI", "zh-cn", hanHan },
    };

    for (auto& [wanted, fontLanguage, character] : rows)
    {
        ASSERT_FALSE (juceKnows (wanted)) << wanted;

        const auto choice = InstalledTypeface::find (wanted, fontLanguage, DialogTexts::charactersToCover());
        EXPECT_EQ (choice.typeface, nullptr) << wanted;
        EXPECT_TRUE (juceKnows (choice.family)) << wanted << " gave " << choice.family;
        EXPECT_TRUE (hasGlyphFor (choice.family, character)) << wanted << " gave " << choice.family;

        for (auto c : DialogTexts::charactersToCover())
        {
            if (juce::CharacterFunctions::isWhitespace (c))
                continue;

            EXPECT_TRUE (hasGlyphFor (choice.family, c)) << choice.family << " lacks U+" << juce::String::toHexString ((int) c);
        }

        EXPECT_EQ (InstalledTypeface::find (wanted, fontLanguage, DialogTexts::charactersToCover()).family, choice.family);
    }
}

// No face here has both kana and Braille: each character then comes from a face that has it.
TEST (InstalledTypeface, GlyphsGatheredWhereNoOneFaceHasEveryCharacter)
{
    const auto text = juce::String::charToString (hiraganaA) + "Vx" + juce::String::charToString (brailleDot1);
    const auto choice = InstalledTypeface::find ("Meiryo UI", "ja", text);

    ASSERT_NE (choice.typeface, nullptr);
    EXPECT_TRUE (choice.family.isEmpty());

    const auto font = juce::Font (choice.typeface).withHeight (20.0f);

    for (auto c : text)
        EXPECT_TRUE (drawsGlyphFor (font, c)) << "U+" << juce::String::toHexString ((int) c);

    // Led by the preferred Japanese face, which the first character comes from.
    const auto leader = choice.typeface->getName().upToFirstOccurrenceOf (" + ", false, false);
    EXPECT_TRUE (hasGlyphFor (leader, hiraganaA)) << choice.typeface->getName();
    EXPECT_TRUE (glyphOf (*choice.typeface, hiraganaA) == glyphOf (*systemTypeface (leader), hiraganaA));
}

TEST (InstalledTypeface, NothingForAMissingFaceWithoutAScriptOrForAScriptNoFaceCovers)
{
    const auto text = DialogTexts::charactersToCover();

    EXPECT_TRUE (InstalledTypeface::find ("Meiryo UI", {}, text).isEmpty());
    EXPECT_TRUE (InstalledTypeface::find ({}, {}, text).isEmpty());
    EXPECT_TRUE (InstalledTypeface::find ("No Such Face", "und-zsye-xx", text).isEmpty());
}

// A choice goes onto the look-and-feel as a name or as a typeface, never both; an empty one
// changes nothing.
TEST (InstalledTypeface, ChoiceAppliedToALookAndFeel)
{
    juce::LookAndFeel_V4 lookAndFeel;
    const auto installed = stockFamily();

    juce::Typeface::Ptr gathered = new GlyphFallbackTypeface ("Gathered", { { systemTypeface (installed), [] (juce::juce_wchar) { return true; } } });

    InstalledTypeface::Choice { {}, gathered }.applyTo (lookAndFeel);
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font()), gathered);

    InstalledTypeface::Choice {}.applyTo (lookAndFeel);
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font()), gathered);

    InstalledTypeface::Choice { installed, nullptr }.applyTo (lookAndFeel);
    EXPECT_NE (dynamic_cast<GlyphFallbackTypeface*> (lookAndFeel.getTypefaceForFont (juce::Font()).get()), gathered.get());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font())->getName(), installed);
}

// Two real faces, one of which is taken to lack some characters: each character's outline and
// advance are those of the first face that has it, and the first face's own where none has it.
TEST (GlyphFallbackTypeface, EachCharacterFromTheFirstFaceThatHasIt)
{
    const auto sans = systemTypeface ("DejaVu Sans");
    const auto serif = systemTypeface ("DejaVu Serif");
    ASSERT_EQ (sans->getName(), "DejaVu Sans");
    ASSERT_EQ (serif->getName(), "DejaVu Serif");

    GlyphFallbackTypeface gathered ("Gathered", { { sans, [] (juce::juce_wchar c) { return c != 'A' && c != 'Q'; } },
                                                  { serif, [] (juce::juce_wchar c) { return c != 'Q'; } } });

    EXPECT_EQ (gathered.getName(), "Gathered");
    EXPECT_EQ (gathered.getAscent(), sans->getAscent());

    const std::pair<juce::juce_wchar, juce::Typeface*> rows[] = {
        { 'A', serif.get() }, // the first face lacks it
        { 'B', sans.get() }, // both have it
        { 'Q', sans.get() }, // neither has it: as the first face draws it
        { ' ', sans.get() },
        { 0x3042, sans.get() },
    };

    for (auto [character, source] : rows)
        EXPECT_TRUE (glyphOf (gathered, character) == glyphOf (*source, character)) << "U+" << juce::String::toHexString ((int) character);

    // A whole line advances by the sum of the gathered glyphs' advances.
    EXPECT_FLOAT_EQ (gathered.getStringWidth ("AB"), glyphOf (*serif, 'A').width + glyphOf (*sans, 'B').width);
}
