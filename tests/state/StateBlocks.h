/*
 * Assembles saved-state blocks from a four-byte magic, a four-byte length field, the text and an
 * optional zero terminator, and reads the text back, so tests can forge malformed blocks as well
 * as compare saved ones.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

/** Builds state blocks byte by byte, independently of JUCE's writer. */
namespace StateBlocks
{
    inline juce::MemoryBlock makeBlock (const std::string& text, std::uint32_t lengthField,
                                        bool withTerminator = true, std::uint32_t magic = 0x21324356)
    {
        juce::MemoryOutputStream out;
        out.writeInt (static_cast<int> (magic));
        out.writeInt (static_cast<int> (lengthField));
        out.write (text.data(), text.size());

        if (withTerminator)
            out.writeByte (0);

        return out.getMemoryBlock();
    }

    inline juce::MemoryBlock makeBlock (const std::string& text)
    {
        return makeBlock (text, static_cast<std::uint32_t> (text.size()));
    }

    inline std::string document (const std::string& element)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + element;
    }

    inline std::string textOf (const juce::MemoryBlock& block)
    {
        /* Drops the eight-byte header and the final byte, taken to be the terminator. */
        return block.getSize() < 9 ? std::string()
                                   : std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
    }
}
