#pragma once

#include "support/ProcessorParameters.h"
#include "vst/RawVstHost.h"

#include <array>

using vorlith_test::applyTo;
using vorlith_test::ParameterValues;
using vorlith_test::valuesOf;

inline constexpr ParameterValues defaultValues = vorlith_test::normalisedValues ({});

// Settings that between them reach every branch a host can switch: each tone character,
// neither, solo and polarity on either side, width and gain at their ends and in between.
inline constexpr std::array<ParameterValues, 6> parameterSettings { {
    vorlith_test::normalisedValues ({ true, true, false, false, false, false, false, false, 0.5f, 0.5f }),
    vorlith_test::normalisedValues ({ true, false, true, false, false, false, false, true, 0.3f, 0.75f }),
    vorlith_test::normalisedValues ({ true, false, false, true, false, true, true, false, 0.875f, 0.125f }),
    vorlith_test::normalisedValues ({ true, false, false, false, true, false, false, true, 0.0f, 1.0f }),
    vorlith_test::normalisedValues ({ true, true, false, false, false, true, true, true, 1.0f, 0.0f }),
    vorlith_test::normalisedValues ({ false, false, true, false, false, false, true, false, 0.123f, 0.9f }),
} };

inline void applyTo (rawhost::Instance& instance, const ParameterValues& values)
{
    for (int i = 0; i < static_cast<int> (values.size()); ++i)
        instance.setParameter (i, values[static_cast<size_t> (i)]);
}

inline ParameterValues valuesOf (const rawhost::Instance& instance)
{
    ParameterValues values {};

    for (int i = 0; i < static_cast<int> (values.size()); ++i)
        values[static_cast<size_t> (i)] = instance.getParameter (i);

    return values;
}
