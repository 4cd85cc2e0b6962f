/*
 * Builds expected state chunks byte by byte and takes written chunks apart for the tests. chunk
 * nests the pieces: a header, then a bank whose payload is componentState, which is the processor
 * block followed by a private section wrapping privateTree. The size fields are big-endian, except
 * the two little-endian 64-bit words around the tree and the length in processorBlock. parse
 * relies on the fixed sizes this layout gives: 176 bytes before the processor block and 60 bytes
 * after it.
 */
#include "ChunkBytes.h"

#include <algorithm>

namespace ChunkBytes
{
    namespace
    {
        const std::string marker = "JUCEPrivateData";

        // There is no bounds check, so callers must keep offset + 4 within bytes; parse does this
        // by checking the chunk's size first.
        uint32_t readBigEndian (const Bytes& bytes, size_t offset)
        {
            return (static_cast<uint32_t> (bytes[offset]) << 24) | (static_cast<uint32_t> (bytes[offset + 1]) << 16)
                   | (static_cast<uint32_t> (bytes[offset + 2]) << 8) | static_cast<uint32_t> (bytes[offset + 3]);
        }
    }

    void appendBigEndian (Bytes& bytes, uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back (static_cast<uint8_t> (value >> shift));
    }

    void appendLittleEndian64 (Bytes& bytes, uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back (static_cast<uint8_t> (value >> shift));
    }

    void appendText (Bytes& bytes, const std::string& text)
    {
        bytes.insert (bytes.end(), text.begin(), text.end());
    }

    Bytes concat (const Bytes& a, const Bytes& b)
    {
        auto result = a;
        result.insert (result.end(), b.begin(), b.end());
        return result;
    }

    // The tree is always 29 bytes: 15 marker bytes and a zero, the count pair, 6 name bytes and a
    // zero, the value-size pair, the value, and the closing zero.
    Bytes privateTree (bool bypassed)
    {
        Bytes tree;
        appendText (tree, marker);
        tree.push_back (0);
        tree.insert (tree.end(), { 1, 1 }); // one property
        appendText (tree, "Bypass");
        tree.push_back (0);
        tree.insert (tree.end(), { 1, 1 }); // a value of one byte
        tree.push_back (bypassed ? 2 : 3);
        tree.push_back (0); // no children
        return tree;
    }

    Bytes componentState (const Bytes& processorBlock, const Bytes& tree, uint64_t declaredTreeLength)
    {
        // With the 29 byte tree, the section after the block is 8 + 29 + 8 + 15 = 60 bytes, which
        // is the size parse assumes. Passing a declaredTreeLength other than tree.size() gives a
        // chunk whose length word disagrees with its tree.
        auto state = processorBlock;
        appendLittleEndian64 (state, 0);
        state.insert (state.end(), tree.begin(), tree.end());
        appendLittleEndian64 (state, declaredTreeLength);
        appendText (state, marker);
        return state;
    }

    Bytes componentState (const Bytes& processorBlock, bool bypassed)
    {
        const auto tree = privateTree (bypassed);
        return componentState (processorBlock, tree, tree.size());
    }

    Bytes header (uint32_t bypassField, uint32_t sizeField)
    {
        Bytes bytes;
        appendText (bytes, "VstW");
        appendBigEndian (bytes, sizeField);
        appendBigEndian (bytes, 1);
        appendBigEndian (bytes, bypassField);
        return bytes;
    }

    Bytes bank (const Bytes& payload, const BankFields& fields)
    {
        const bool opaque = fields.fxMagic == fourCharCode ("FBCh");
        // A negative chunkSizeField writes the payload's true size. Any other value is written as
        // given, so tests can build banks whose chunk size disagrees with the payload.
        const auto chunkSize = fields.chunkSizeField < 0 ? static_cast<uint32_t> (payload.size())
                                                         : static_cast<uint32_t> (fields.chunkSizeField);

        Bytes bytes;
        appendText (bytes, "CcnK");
        // The declared size counts the bytes after this field: 6 four-byte fields, 124 reserved
        // bytes and, only for FBCh, the 4-byte chunk size. That gives 152 or 148 bytes plus the
        // payload.
        appendBigEndian (bytes, static_cast<uint32_t> (payload.size() + (opaque ? 152 : 148)));
        appendBigEndian (bytes, fields.fxMagic);
        appendBigEndian (bytes, fields.formatVersion);
        appendBigEndian (bytes, fields.fxId);
        appendBigEndian (bytes, fields.fxVersion);
        appendBigEndian (bytes, fields.numPrograms);
        appendBigEndian (bytes, 0);
        bytes.insert (bytes.end(), 124, 0);

        if (opaque)
            appendBigEndian (bytes, chunkSize);

        bytes.insert (bytes.end(), payload.begin(), payload.end());
        return bytes;
    }

    Bytes chunk (const Bytes& processorBlock, bool bypassed)
    {
        return concat (header (bypassed ? 1 : 0), bank (componentState (processorBlock, bypassed)));
    }

    Bytes processorBlock (const std::string& xml)
    {
        Bytes block { 0x56, 0x43, 0x32, 0x21 };
        const auto length = static_cast<uint32_t> (xml.size());

        // The text length is written little-endian, unlike the bank fields, and it does not count
        // the zero pushed after the text.
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back (static_cast<uint8_t> (length >> shift));

        appendText (block, xml);
        block.push_back (0);
        return block;
    }

    ParsedChunk parse (const Bytes& chunk)
    {
        ParsedChunk parsed;
        constexpr size_t componentStateOffset = 176;
        constexpr size_t privateSectionSize = 60;

        // A chunk that is too short, or whose chunk size at offset 172 is not exactly the number
        // of bytes from 176 to the end, leaves valid false and every other field at its default.
        if (chunk.size() < componentStateOffset + privateSectionSize
            || readBigEndian (chunk, 172) != chunk.size() - componentStateOffset)
            return parsed;

        const auto blockEnd = chunk.size() - privateSectionSize;
        parsed.valid = true;
        parsed.headerBypass = readBigEndian (chunk, 12);
        parsed.processorBlock.assign (chunk.begin() + componentStateOffset,
                                      chunk.begin() + static_cast<std::ptrdiff_t> (blockEnd));
        // Counting from the end there are 15 marker bytes, 8 length bytes and the tree's closing
        // zero, so size - 25 is the Bypass value byte.
        parsed.privateBypassValue = chunk[chunk.size() - 25];
        return parsed;
    }
}
