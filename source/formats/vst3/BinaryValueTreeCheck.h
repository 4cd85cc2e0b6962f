#pragma once

#include <cstddef>

namespace vorlith
{
    /** True when JUCE's binary value-tree reader can read these bytes without leaving them:
        every string ends inside the data, every count and size is backed by data, no property
        holds an array and children nest no deeper than a private state ever needs. JUCE's
        reader trusts the counts it finds (it reserves room for every announced child and
        recurses without limit), so hostile bytes must not reach it.
    */
    bool isReadableBinaryValueTree (const unsigned char* data, size_t size) noexcept;
}
