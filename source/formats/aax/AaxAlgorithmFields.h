#pragma once

#include <cstdint>

namespace vorlith::aax
{
    /** Field indices of a component's algorithm context, in the order they are declared. */
    enum AlgorithmField : std::int32_t
    {
        inputChannelsField = 0,
        outputChannelsField = 1,
        bufferSizeField = 2,
        bypassField = 3,
        midiNodeInField = 4,
        midiNodeOutField = 5,
        pluginInstanceField = 6,
        preparedFlagField = 7,
        meterTapBuffersField = 8,
        sideChainField = 9
    };

    /** The bypass flag arrives in 4-byte packets through a data-in port of this type. */
    constexpr std::uint32_t bypassPacketSize = sizeof (std::int32_t);
    constexpr std::int32_t bypassPortType = 1;

    /** Private data: the insert's processing object, its prepared flag, and the placeholders
        that keep the context free of gaps where there are no meters or no side chain.
    */
    constexpr std::int32_t pluginInstanceSize = sizeof (void*);
    constexpr std::int32_t preparedFlagSize = sizeof (std::int32_t);
    constexpr std::int32_t placeholderSize = sizeof (std::uintptr_t);

    /** MIDI nodes listen on all 16 channels. */
    constexpr std::uint32_t allMidiChannels = 0xffff;

    /** Meter IDs are 'Metr' plus the meter's index. */
    constexpr std::uint32_t firstMeterId = 0x4D657472;

    /** Further output buses declared as auxiliary output stems, at most. */
    constexpr int maximumAuxOutputStems = 15;
}
