#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vorlith
{
    /** Makes a component state safe for JUCE's component to split into the processor's block
        and JUCE's private data. A private section whose length claims more bytes than lie in
        front of its length field gives nothing: the state is corrupt and is ignored as a whole.
        A private section without room for its 8 bytes of padding gets them, and nothing is left
        in front of it for the processor. A private value tree that cannot be read within its
        bytes is replaced by an empty tree, which reads as "not bypassed". Anything else comes
        back unchanged.
    */
    std::optional<std::vector<unsigned char>> makeComponentStateSafe (const unsigned char* data, size_t size);
}
