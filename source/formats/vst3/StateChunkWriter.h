#pragma once

#include <pluginterfaces/base/ibstream.h>

#include <cstddef>

namespace vorlith
{
    /** Writes the VST 2 compatible chunk around a component state, from the stream's current
        position: the "VstW" header with the bypass flag, then the opaque-chunk bank carrying the
        plug-in's ID and version code. Both size fields are patched in place with absolute seeks.
        Returns false at the first stream operation that fails, leaving what was written so far,
        and when the sizes do not fit the chunk's 32-bit fields.
    */
    bool writeStateChunk (Steinberg::IBStream& stream, bool bypassed,
                          const unsigned char* componentState, size_t componentStateSize);
}
