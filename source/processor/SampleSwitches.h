#pragma once

#include <cstdint>
#include <cstring>

/** The switch values one sample is processed with ("Normal", the characters, solo and
    polarity, and the width fader), packed into one word so that a run of samples with the
    same values is found by one comparison per sample.
*/
class SampleSwitches
{
public:
    enum Switch : std::uint32_t
    {
        normal = 1u << 0,
        typeA = 1u << 1,
        typeN = 1u << 2,
        soloL = 1u << 3,
        soloR = 1u << 4,
        invertL = 1u << 5,
        invertR = 1u << 6
    };

    /** Left undefined, so that an array of them costs nothing to set up. */
    SampleSwitches() = default;

    /** onSwitches: the Switch flags that are on. */
    SampleSwitches (std::uint32_t onSwitches, float width) noexcept
    {
        std::uint32_t widthBits;
        std::memcpy (&widthBits, &width, sizeof widthBits);
        bits = (static_cast<std::uint64_t> (widthBits) << 32) | onSwitches;
    }

    bool isOn (Switch s) const noexcept { return (bits & s) != 0; }

    float width() const noexcept
    {
        const auto widthBits = static_cast<std::uint32_t> (bits >> 32);
        float w;
        std::memcpy (&w, &widthBits, sizeof w);
        return w;
    }

    bool operator== (const SampleSwitches& other) const noexcept { return bits == other.bits; }
    bool operator!= (const SampleSwitches& other) const noexcept { return bits != other.bits; }

private:
    std::uint64_t bits;
};
