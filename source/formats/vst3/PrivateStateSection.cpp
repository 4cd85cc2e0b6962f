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

        if (size < privateLengthBytes + privateMarkerBytes
             || std::memcmp (end - privateMarkerBytes, privateMarker, privateMarkerBytes) != 0)
            return std::vector<unsigned char> (data, end);

        const auto privateSize = readLittleEndian64 (end - privateMarkerBytes - privateLengthBytes);

        if (size < privateFramingBytes || privateSize > size - privateFramingBytes)
            return {};

        const auto* tree = end - privateMarkerBytes - privateLengthBytes - privateSize;

        if (privateSize == 0 || isReadableBinaryValueTree (tree, size_t (privateSize)))
            return std::vector<unsigned char> (data, end);

        std::vector<unsigned char> safe (data, tree);
        safe.insert (safe.end(), std::begin (emptyPrivateTree), std::end (emptyPrivateTree));

        unsigned char length[privateLengthBytes];
        writeLittleEndian64 (sizeof (emptyPrivateTree), length);
        safe.insert (safe.end(), std::begin (length), std::end (length));
        safe.insert (safe.end(), privateMarker, privateMarker + privateMarkerBytes);
        return safe;
    }
}
