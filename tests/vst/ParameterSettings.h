#pragma once

#include "processor/VorlithAudioProcessor.h"
#include "vst/RawVstHost.h"

#include <array>

// The ten normalised parameter values in host order, as a host and the processor see them.
using ParameterValues = std::array<float, 10>;

inline constexpr ParameterValues defaultValues { 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f };

// Settings that between them reach every branch a host can switch: each tone character,
// neither, solo and polarity on either side, width and gain at their ends and in between.
inline constexpr std::array<ParameterValues, 6> parameterSettings { {
    { 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,   0.5f   },
    { 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.3f,   0.75f  },
    { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.875f, 0.125f },
    { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f,   1.0f   },
    { 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f,   0.0f   },
    { 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.123f, 0.9f   },
} };

inline void applyTo (rawhost::Instance& instance, const ParameterValues& values)
{
    for (int i = 0; i < (int) values.size(); ++i)
        instance.setParameter (i, values[(size_t) i]);
}

// What the wrapper does for a host's parameter write: notify only when the value changes.
inline void applyTo (VorlithAudioProcessor& processor, const ParameterValues& values)
{
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < (int) values.size(); ++i)
        if (parameters[i]->getValue() != values[(size_t) i])
            parameters[i]->setValueNotifyingHost (values[(size_t) i]);
}

inline ParameterValues valuesOf (const rawhost::Instance& instance)
{
    ParameterValues values {};

    for (int i = 0; i < (int) values.size(); ++i)
        values[(size_t) i] = instance.getParameter (i);

    return values;
}

inline ParameterValues valuesOf (const VorlithAudioProcessor& processor)
{
    ParameterValues values {};
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < (int) values.size(); ++i)
        values[(size_t) i] = parameters[i]->getValue();

    return values;
}
