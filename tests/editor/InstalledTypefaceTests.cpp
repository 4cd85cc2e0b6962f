#include "EditorTestSupport.h"

#include "editor/DialogTexts.h"
#include "editor/GlyphFallbackTypeface.h"
#include "editor/InstalledTypeface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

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

namespace
{
    /** A face whose character map lists every character while it cannot load the outlines of
        some, as a damaged font file's face; the others it draws as the original face does. As
        JUCE's own faces do, it asks JUCE's fallback typeface for what it cannot load.
    */
    class DamagedFace : public juce::CustomTypeface
    {
    public:
        DamagedFace (juce::Typeface::Ptr originalFace, const juce::String& unloadableCharacters)
            : original (std::move (originalFace))
            , unloadable (unloadableCharacters)
        {
            setCharacteristics ("Damaged " + original->getName(), "Regular", original->getAscent(), L' ');
        }

    protected:
        bool loadGlyphIfPossible (juce::juce_wchar character) override
        {
            if (unloadable.isEmpty() || unloadable.containsChar (character))
                return false;

            const auto glyph = glyphOf (*original, character);
            addGlyph (character, glyph.outline, glyph.width);
            return true;
        }

    private:
        juce::Typeface::Ptr original;
        juce::String unloadable; // empty: none loads
    };

    GlyphFallbackTypeface::Face listingEverything (juce::Typeface::Ptr face)
    {
        return { std::move (face), [] (juce::juce_wchar) { return true; } };
    }

    // Draws the character in the default typeface into an image, as the editor's text is drawn.
    void drawInTheDefaultTypeface (juce::juce_wchar character)
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        g.setFont (20.0f);
        g.drawSingleLineText (juce::String::charToString (character), 5, 30);
    }
}

// Where the gathered typeface is the default, JUCE's fallback for a face that cannot load a glyph
// is the gathered typeface itself. Each case runs in a new process, so that endless recursion
// there fails this test alone.
TEST (GlyphFallbackTypeface, AFaceThatCannotLoadAGlyphIsPassedOver)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    const auto sans = systemTypeface ("DejaVu Sans");
    const auto serif = systemTypeface ("DejaVu Serif");
    const auto mono = systemTypeface ("DejaVu Sans Mono");
    ASSERT_EQ (mono->getName(), "DejaVu Sans Mono");

    struct Row
    {
        const char* what;
        std::vector<GlyphFallbackTypeface::Face> faces;
        juce::juce_wchar character;
        std::optional<Glyph> expected; // none: no glyph at all
    };

    const Row rows[] = {
        { "the first face cannot load it: the next face's",
          { listingEverything (new DamagedFace (sans, "A")), listingEverything (serif) },
          'A',
          glyphOf (*serif, 'A') },
        { "the first face loads the others",
          { listingEverything (new DamagedFace (sans, "A")), listingEverything (serif) },
          'B',
          glyphOf (*sans, 'B') },
        { "a later face cannot load it: the next one's",
          { { sans, [] (juce::juce_wchar c) { return c != 'A'; } }, listingEverything (new DamagedFace (serif, "A")), listingEverything (mono) },
          'A',
          glyphOf (*mono, 'A') },
        { "no face can load it: the first face's missing-glyph box",
          { listingEverything (new DamagedFace (sans, "A")) },
          'A',
          glyphOf (*sans, 0x10ffff) },
        { "no face can load even its box: nothing", { listingEverything (new DamagedFace (sans, {})) }, 'A', std::nullopt },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        EXPECT_EXIT (
            {
                juce::Typeface::Ptr gathered = new GlyphFallbackTypeface ("Gathered", row.faces);
                juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (gathered);
                drawInTheDefaultTypeface (row.character);

                const auto glyph = glyphOf (*gathered, row.character);
                const auto asExpected = row.expected.has_value() ? glyph == *row.expected : glyph.outline.isEmpty() && glyph.width == 0.0f;
                std::fprintf (stderr, "%s\n", asExpected ? "as expected" : "another glyph");
                std::exit (asExpected ? 0 : 1);
            },
            ::testing::ExitedWithCode (0), "as expected");
    }
}

// The glyph check of these tests sees a box drawn by any face of a gathered typeface: Droid Sans
// Fallback has no Latin letters and draws them as its own box, unlike the first face's box.
TEST (GlyphTestSupport, SeesTheMissingGlyphBoxOfEveryFaceOfAGatheredTypeface)
{
    const auto sans = systemTypeface ("DejaVu Sans");
    const auto droid = systemTypeface ("Droid Sans Fallback");
    ASSERT_EQ (droid->getName(), "Droid Sans Fallback");

    // DejaVu taken to lack 'A' and every CJK character, Droid to have all of the first plane, so
    // that 'A' comes from Droid, and characters beyond the plane from neither.
    const juce::Typeface::Ptr gathered = new GlyphFallbackTypeface (
        "Gathered", { { sans, [] (juce::juce_wchar c) { return c != 'A' && c < 0x2e80; } },
                      { droid, [] (juce::juce_wchar c) { return c <= 0xffff; } } });
    const auto font = juce::Font (gathered).withHeight (20.0f);

    EXPECT_FALSE (drawsGlyphFor (font, 'A'));
    EXPECT_FALSE (drawsGlyphFor (font, 0x10fffc));
    EXPECT_TRUE (drawsGlyphFor (font, 'B'));
    EXPECT_TRUE (drawsGlyphFor (font, hiraganaA));
}
