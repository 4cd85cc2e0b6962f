#pragma once

#include <cstddef>

namespace vorlith
{
    /** Where the component state lies among the bytes a host handed back. */
    struct ComponentStateLocation
    {
        size_t offset = 0;
        size_t size = 0;
    };

    /** Finds the component state in what the host's stream held: the chunk of a VST 2
        compatible "CcnK" bank, optionally behind a "VstW" header, or the whole data when that
        form does not read completely. An "FxBk" bank of programs yields an empty state. Neither
        the bank's ID nor its version is checked, and nothing outside the data is ever read.
    */
    ComponentStateLocation locateComponentState (const unsigned char* data, size_t size) noexcept;
}
