#include "EditorTestSupport.h"

#include "editor/InstalledTypeface.h"

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    constexpr juce::juce_wchar hiraganaA = 0x3042;
    constexpr juce::juce_wchar hanHan = 0x6c49;

    bool juceKnows (const juce::String& family)
    {
        return juce::Font::findAllTypefaceNames().contains (family);
    }
}

// An installed face stands in for the Windows faces, which no Linux machine has.
TEST (InstalledTypeface, TheNamedFaceWhenInstalled)
{
    const auto installed = juce::Font::getDefaultTypefaceForFont (juce::Font())->getName();
    ASSERT_TRUE (juceKnows (installed)) << installed;

    EXPECT_EQ (InstalledTypeface::find (installed, "ja"), installed);
    EXPECT_EQ (InstalledTypeface::find (installed, {}), installed);
}

// The test packages install Noto Sans CJK, which Debian ships only as font collections (.ttc),
// files that JUCE's own font scan passes over.
TEST (InstalledTypeface, AnInstalledFaceThatCoversTheScriptWhenTheNamedOneIsMissing)
{
    const std::tuple<const char*, const char*, juce::juce_wchar> rows[] = {
        { "Meiryo UI", "ja", hiraganaA },
        { "Microsoft YaHei UI", "zh-cn", hanHan },
    };

    for (auto& [wanted, fontLanguage, character] : rows)
    {
        ASSERT_FALSE (juceKnows (wanted)) << wanted;

        const auto found = InstalledTypeface::find (wanted, fontLanguage);
        EXPECT_TRUE (juceKnows (found)) << wanted << " gave " << found;
        EXPECT_TRUE (hasGlyphFor (found, character)) << wanted << " gave " << found;
        EXPECT_EQ (InstalledTypeface::find (wanted, fontLanguage), found) << wanted;
    }
}

TEST (InstalledTypeface, NothingForAMissingFaceWithoutAScriptOrForAScriptNoFaceCovers)
{
    EXPECT_EQ (InstalledTypeface::find ("Meiryo UI", {}), "");
    EXPECT_EQ (InstalledTypeface::find ({}, {}), "");
    EXPECT_EQ (InstalledTypeface::find ("No Such Face", "und-zsye-xx"), "");
}
