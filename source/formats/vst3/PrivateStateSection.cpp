/*
 * Checks the private section JUCE appends to a component state, and rebuilds the state when that
 * section would mislead JUCE's reader. The section is read from the end: first the marker, then a
 * 64-bit little-endian length, then that many tree bytes, with padding expected before them. Data
 * without the marker comes back unchanged, and a length longer than the data yields no result.
 * Otherwise missing padding becomes zeros and an unreadable tree becomes an empty private tree,
 * with the length rewritten to match.
 */
#include "PrivateStateSection.h"

#include "BinaryValueTreeCheck.h"
#include "StateChunkFormat.h"

#include <cstdint>
#include <cstring>

namespace vorlith
{
    namespace
    {
        using namespace StateChunkFormat;

        // A value tree of JUCE's private type with no properties and no children.
        constexpr unsigned char emptyPrivateTree[] = { 'J', 'U', 'C', 'E', 'P', 'r', 'i', 'v', 'a', 't', 'e',
                                                       'D', 'a', 't', 'a', 0, 0, 0 };
    }

    std::optional<std::vector<unsigned char>> makeComponentStateSafe (const unsigned char* data, size_t size)
    {
        const auto* end = data + size;

        // Too short for a trailer, or no marker at the end, means there is no private section, so
        // the bytes come back as given.
        if (size < privateTrailerBytes
            || std::memcmp (end - privateMarkerBytes, privateMarker, privateMarkerBytes) != 0)
            return std::vector<unsigned char> (data, end);

        const auto privateSize = readLittleEndian64 (end - privateTrailerBytes);

        // After the check above this subtraction cannot underflow; a length reaching back past the
        // start of the data yields no state at all.
        if (privateSize > size - privateTrailerBytes)
            return {};

        const auto* tree = end - privateTrailerBytes - privateSize;
        const bool hasPadding = static_cast<size_t> (tree - data) >= privatePaddingBytes;
        const bool isReadable = privateSize == 0 || isReadableBinaryValueTree (tree, static_cast<size_t> (privateSize));

        if (hasPadding && isReadable)
            return std::vector<unsigned char> (data, end);

        // JUCE drops the padding along with the private section, and would count back past the
        // start of the data where there is none.
        std::vector<unsigned char> safe;

        if (hasPadding)
            safe.assign (data, tree);
        else
            safe.assign (privatePaddingBytes, 0);

        if (isReadable)
            safe.insert (safe.end(), tree, tree + privateSize);
        else
            safe.insert (safe.end(), std::begin (emptyPrivateTree), std::end (emptyPrivateTree));

        unsigned char length[privateLengthBytes];
        // The length written matches the tree actually written: 18 bytes when the empty tree
        // replaces an unreadable one.
        writeLittleEndian64 (isReadable ? privateSize : sizeof (emptyPrivateTree), length);
        safe.insert (safe.end(), std::begin (length), std::end (length));
        safe.insert (safe.end(), privateMarker, privateMarker + privateMarkerBytes);
        return safe;
    }
}
