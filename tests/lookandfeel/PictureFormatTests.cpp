/*
 * Checks every embedded picture two ways. Its raw bytes must open with the PNG signature and an
 * IHDR chunk whose width, height, bit depth, colour type and interlace byte match the picture's
 * record. Decoding it through decodedPicture must give an image of that size, with an alpha
 * channel exactly when the picture is not opaque. readHeader reads the header fields at their
 * fixed PNG offsets, using bigEndian32 for the four-byte numbers. Both tests run once per entry of
 * embeddedPictures(), named after each picture.
 */
#include "lookandfeel/EmbeddedPictures.h"

#include <gtest/gtest.h>

namespace
{
    // Reads the facts of the IHDR chunk straight from the embedded bytes.
    struct PngHeader
    {
        bool signatureValid = false;
        bool headerChunkFirst = false;
        juce::uint32 width = 0;
        juce::uint32 height = 0;
        int bitDepth = -1;
        int colourType = -1;
        int interlace = -1;
    };

    juce::uint32 bigEndian32 (const unsigned char* bytes)
    {
        return (static_cast<juce::uint32> (bytes[0]) << 24) | (static_cast<juce::uint32> (bytes[1]) << 16)
               | (static_cast<juce::uint32> (bytes[2]) << 8) | static_cast<juce::uint32> (bytes[3]);
    }

    PngHeader readHeader (const char* data, int size)
    {
        static const unsigned char signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);
        PngHeader header;

        // 33 bytes is the signature plus the whole IHDR chunk: length, type, 13 data bytes and
        // CRC. Shorter data returns the defaults (false, 0, -1) before any byte is read, and those
        // defaults fail every check.
        if (size < 33)
            return header;

        header.signatureValid = std::equal (std::begin (signature), std::end (signature), bytes);
        // The first chunk's length field must be 13, the IHDR data size. The type comparison
        // covers only four bytes, so the string literal's terminating null is not compared.
        header.headerChunkFirst = bigEndian32 (bytes + 8) == 13 && std::equal (bytes + 12, bytes + 16, "IHDR");
        header.width = bigEndian32 (bytes + 16);
        header.height = bigEndian32 (bytes + 20);
        header.bitDepth = bytes[24];
        header.colourType = bytes[25];
        header.interlace = bytes[28];
        return header;
    }

    class PictureFormat : public ::testing::TestWithParam<EmbeddedPicture>
    {};

    TEST_P (PictureFormat, headerGivesSizeColourTypeEightBitsAndNoInterlace)
    {
        const auto& picture = GetParam();
        const auto header = readHeader (picture.data, picture.size);

        EXPECT_TRUE (header.signatureValid);
        EXPECT_TRUE (header.headerChunkFirst);
        EXPECT_EQ (header.width, static_cast<juce::uint32> (picture.width));
        EXPECT_EQ (header.height, static_cast<juce::uint32> (picture.height));
        EXPECT_EQ (header.bitDepth, 8);
        // In PNG, colour type 2 is RGB without alpha and 6 is RGB with alpha.
        EXPECT_EQ (header.colourType, picture.opaque ? 2 : 6);
        EXPECT_EQ (header.interlace, 0);
    }

    TEST_P (PictureFormat, decodesThroughTheImageCacheAtItsSize)
    {
        const auto& picture = GetParam();
        const auto image = decodedPicture (picture.data, picture.size);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
        EXPECT_EQ (image.hasAlphaChannel(), ! picture.opaque);

        // The cache is keyed by the data's address: a second fetch gives the same decoded image.
        EXPECT_EQ (decodedPicture (picture.data, picture.size).getPixelData(), image.getPixelData());
    }

    INSTANTIATE_TEST_SUITE_P (EmbeddedPictures, PictureFormat, ::testing::ValuesIn (embeddedPictures()),
                              [] (const auto& testInfo) { return std::string (testInfo.param.name); });
}
