#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** Builds the bytes of VST 2 compatible state chunks field by field, independently of the
    plug-in's own writer, and takes the chunks the plug-in writes apart again.
*/
namespace ChunkBytes
{
    using Bytes = std::vector<unsigned char>;

    constexpr uint32_t fourCharCode (const char (&code)[5])
    {
        return (static_cast<uint32_t> (static_cast<uint8_t> (code[0])) << 24)
               | (static_cast<uint32_t> (static_cast<uint8_t> (code[1])) << 16)
               | (static_cast<uint32_t> (static_cast<uint8_t> (code[2])) << 8)
               | static_cast<uint32_t> (static_cast<uint8_t> (code[3]));
    }

    constexpr uint32_t pluginId = 0x5A777078; // 'Zwpx'
    constexpr uint32_t versionCode = 0x00010005;

    void appendBigEndian (Bytes& bytes, uint32_t value);
    void appendLittleEndian64 (Bytes& bytes, uint64_t value);
    void appendText (Bytes& bytes, const std::string& text);
    Bytes concat (const Bytes& a, const Bytes& b);

    /** JUCE's private value tree holding only "Bypass". */
    Bytes privateTree (bool bypassed);

    /** A processor block followed by 8 zero bytes, a private tree, the given length and the
        marker. */
    Bytes componentState (const Bytes& processorBlock, const Bytes& tree, uint64_t declaredTreeLength);
    Bytes componentState (const Bytes& processorBlock, bool bypassed);

    Bytes header (uint32_t bypassField, uint32_t sizeField = 8);

    struct BankFields
    {
        uint32_t fxMagic = fourCharCode ("FBCh");
        uint32_t formatVersion = 2;
        uint32_t fxId = pluginId;
        uint32_t fxVersion = versionCode;
        uint32_t numPrograms = 1;
        int64_t chunkSizeField = -1; // -1: the payload's true size
    };

    /** A "CcnK" bank: its header, then the chunk size (for "FBCh") and the payload. */
    Bytes bank (const Bytes& payload, const BankFields& fields = {});

    /** The chunk as the plug-in should write it. */
    Bytes chunk (const Bytes& processorBlock, bool bypassed);

    /** A processor state block in JUCE's binary XML form around this text. */
    Bytes processorBlock (const std::string& xml);

    struct ParsedChunk
    {
        bool valid = false;
        uint32_t headerBypass = 0;
        Bytes processorBlock;
        unsigned char privateBypassValue = 0;
    };

    /** Takes a chunk in the layout the plug-in writes apart; not valid when it is not one. */
    ParsedChunk parse (const Bytes& chunk);
}
