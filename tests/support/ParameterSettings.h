#pragma once

#include <array>

namespace vorlith_test
{
    /** The ten parameters as a test sets them, defaults as a new processor has them: the switches
        on or off, the faders as the normalised values handed to them (which they store snapped to
        steps of 0.001).
    */
    struct Settings
    {
        bool enable = true, normal = true, typeA = false, typeN = false;
        bool soloL = false, soloR = false, invertL = false, invertR = false;
        float side = 0.5f, output = 0.5f;
    };

    /** The ten normalised parameter values in host order, as a host and the processor see them. */
    using ParameterValues = std::array<float, 10>;

    constexpr ParameterValues normalisedValues (const Settings& s)
    {
        const auto onOff = [] (bool on) { return on ? 1.0f : 0.0f; };

        return { onOff (s.enable), onOff (s.normal), onOff (s.typeA), onOff (s.typeN), onOff (s.soloL),
                 onOff (s.soloR), onOff (s.invertL), onOff (s.invertR), s.side, s.output };
    }
}
