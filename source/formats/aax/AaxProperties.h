#pragma once

#include <cstdint>

namespace vorlith::aax
{
    /** The property IDs that a component's property map carries. */
    enum class PropertyId : std::int32_t
    {
        manufacturerId = 11,
        productId = 12,
        pluginIdNative = 13,
        pluginIdAudioSuite = 14,
        inputStemFormat = 51,
        outputStemFormat = 52,
        canBypass = 60,
        supportsSideChainInput = 116,
        usesClientGui = 151,
        multiMonoSupport = 304,
        observesTransportState = 309
    };

    /** The routine IDs under which the effect's creation routines are registered. */
    enum class ProcPtrId : std::int32_t
    {
        createEffectParameters = 0,
        createEffectGui = 1
    };

    /** Kinds of MIDI node a component may declare. */
    enum class MidiNodeType : std::int32_t
    {
        localInput = 0,
        localOutput = 1
    };
}
