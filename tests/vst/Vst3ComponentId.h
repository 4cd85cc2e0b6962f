#pragma once

#include <array>
#include <cstdint>

// The class ID of the VST3 build's audio component, read from that build's own factory the way
// a VST3 host reads it, so that the VST build's compatible ID can be held against it.
std::array<std::uint8_t, 16> vst3ComponentClassId();
