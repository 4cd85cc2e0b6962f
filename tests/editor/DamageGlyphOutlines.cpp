// Copies a TrueType font and damages the outlines of the given characters, leaving the character
// map whole: fontconfig still lists the characters, and FreeType refuses to load their glyphs, as
// with a partly broken font file.
//
// Usage: DamageGlyphOutlines <font.ttf> <copy.ttf> <characters>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
    struct Table
    {
        std::uint32_t offset = 0, length = 0;
    };

    std::uint32_t readBigEndian (const std::vector<unsigned char>& bytes, std::size_t at, int size)
    {
        std::uint32_t value = 0;

        for (int i = 0; i < size; ++i)
            value = (value << 8) | bytes.at (at + (std::size_t) i);

        return value;
    }

    Table findTable (const std::vector<unsigned char>& font, const char* tag)
    {
        const auto tables = readBigEndian (font, 4, 2);

        for (std::uint32_t i = 0; i < tables; ++i)
        {
            const auto record = 12 + 16 * (std::size_t) i;

            if (std::memcmp (font.data() + record, tag, 4) == 0)
                return { readBigEndian (font, record + 8, 4), readBigEndian (font, record + 12, 4) };
        }

        return {};
    }
}

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: %s <font.ttf> <copy.ttf> <characters>\n", argv[0]);
        return 2;
    }

    std::ifstream in (argv[1], std::ios::binary);
    std::vector<unsigned char> font ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    const auto head = findTable (font, "head"), loca = findTable (font, "loca"), glyf = findTable (font, "glyf");

    FT_Library library = nullptr;
    FT_Face face = nullptr;

    if (head.length == 0 || loca.length == 0 || glyf.length == 0 || FT_Init_FreeType (&library) != 0
        || FT_New_Memory_Face (library, font.data(), (FT_Long) font.size(), 0, &face) != 0)
    {
        std::fprintf (stderr, "%s: not a TrueType font\n", argv[1]);
        return 1;
    }

    const auto longOffsets = readBigEndian (font, head.offset + 50, 2) == 1;
    std::vector<FT_UInt> glyphs;

    for (const auto* c = argv[3]; *c != 0; ++c)
        if (const auto glyph = FT_Get_Char_Index (face, (unsigned char) *c); glyph != 0)
            glyphs.push_back (glyph);

    FT_Done_Face (face);
    FT_Done_FreeType (library);

    const auto glyphStart = [&] (FT_UInt glyph) {
        return longOffsets ? readBigEndian (font, loca.offset + 4 * glyph, 4) : 2 * readBigEndian (font, loca.offset + 2 * glyph, 2);
    };

    for (const auto glyph : glyphs)
    {
        const auto start = glyphStart (glyph);

        if (glyphStart (glyph + 1) <= start)
            continue; // no outline to damage

        // A contour count far beyond what the glyph's data holds: FreeType reports an invalid
        // outline rather than reading on.
        font.at (glyf.offset + start) = 0x7f;
        font.at (glyf.offset + start + 1) = 0xfe;
    }

    std::ofstream out (argv[2], std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (font.data()), (std::streamsize) font.size());
    return out.good() && ! glyphs.empty() ? 0 : 1;
}
