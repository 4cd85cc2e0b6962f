#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/** The fixed parts of the VST 2 compatible chunk in which the VST3 component stores its state:
    a "VstW" header, then an opaque-chunk bank whose chunk is the component state.
*/
namespace vorlith::StateChunkFormat
{
    /** Four-character codes as the chunk stores them: first character in the top byte. */
    constexpr uint32_t fourCharCode (const char (&code)[5]) noexcept
    {
        return (static_cast<uint32_t> (static_cast<uint8_t> (code[0])) << 24)
               | (static_cast<uint32_t> (static_cast<uint8_t> (code[1])) << 16)
               | (static_cast<uint32_t> (static_cast<uint8_t> (code[2])) << 8)
               | static_cast<uint32_t> (static_cast<uint8_t> (code[3]));
    }

    constexpr uint32_t headerMagic = fourCharCode ("VstW");
    constexpr uint32_t chunkMagic = fourCharCode ("CcnK");
    constexpr uint32_t opaqueBankMagic = fourCharCode ("FBCh");
    constexpr uint32_t bankMagic = fourCharCode ("FxBk");
    constexpr uint32_t programMagic = fourCharCode ("FxCk");
    constexpr uint32_t opaqueProgramMagic = fourCharCode ("FPCh");

    constexpr uint32_t headerVersion = 1;
    constexpr size_t headerBytes = 16;
    constexpr uint32_t bankFormatVersion = 2;
    constexpr size_t bankReservedBytes = 124;
    constexpr size_t programNameBytes = 28;

    /** The bank's header, from its magic to its chunk-size field: its byte size field counts
        everything after its own first 8 bytes. */
    constexpr size_t bankHeaderBytes = 160;
    constexpr size_t bankByteSizeExcluded = 8;

    /** JUCE's private section behind the processor's state block: 8 zero bytes, the private
        value tree, its length as 64 bits little-endian and this marker without a terminating 0. */
    constexpr char privateMarker[] = "JUCEPrivateData";
    constexpr size_t privateMarkerBytes = sizeof (privateMarker) - 1;
    constexpr size_t privateLengthBytes = 8;
    constexpr size_t privatePaddingBytes = 8;
    constexpr size_t privateTrailerBytes = privateLengthBytes + privateMarkerBytes;

    inline uint32_t readBigEndian32 (const unsigned char* bytes) noexcept
    {
        return (static_cast<uint32_t> (bytes[0]) << 24) | (static_cast<uint32_t> (bytes[1]) << 16)
               | (static_cast<uint32_t> (bytes[2]) << 8) | static_cast<uint32_t> (bytes[3]);
    }

    inline void writeBigEndian32 (uint32_t value, unsigned char* bytes) noexcept
    {
        bytes[0] = static_cast<uint8_t> (value >> 24);
        bytes[1] = static_cast<uint8_t> (value >> 16);
        bytes[2] = static_cast<uint8_t> (value >> 8);
        bytes[3] = static_cast<uint8_t> (value);
    }

    inline uint64_t readLittleEndian64 (const unsigned char* bytes) noexcept
    {
        uint64_t value = 0;

        for (int i = 7; i >= 0; --i)
            value = (value << 8) | bytes[i];

        return value;
    }

    inline void writeLittleEndian64 (uint64_t value, unsigned char* bytes) noexcept
    {
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<uint8_t> (value >> (8 * i));
    }
}
