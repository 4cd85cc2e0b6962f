#pragma once

#include "processor/VorlithAudioProcessor.h"
#include "support/ParameterSettings.h"

namespace vorlith_test
{
    /** What the wrapper does for a host's parameter writes: each parameter whose value changes is
        set and the host is told.
    */
    inline void applyTo (VorlithAudioProcessor& processor, const ParameterValues& values)
    {
        const auto& parameters = processor.getParameters();

        for (int i = 0; i < static_cast<int> (values.size()); ++i)
            if (parameters[i]->getValue() != values[static_cast<size_t> (i)])
                parameters[i]->setValueNotifyingHost (values[static_cast<size_t> (i)]);
    }

    inline void applyTo (VorlithAudioProcessor& processor, const Settings& settings)
    {
        applyTo (processor, normalisedValues (settings));
    }

    inline ParameterValues valuesOf (const VorlithAudioProcessor& processor)
    {
        ParameterValues values {};
        const auto& parameters = processor.getParameters();

        for (int i = 0; i < static_cast<int> (values.size()); ++i)
            values[static_cast<size_t> (i)] = parameters[i]->getValue();

        return values;
    }
}
