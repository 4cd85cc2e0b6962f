/*
 * Turns a 0 to 1 parameter value into a readout number: 0.5 gives side 100 and output 0, and 0.25
 * gives output -3.0.
 */
#include "editor/ReadoutValues.h"

#include <cmath>

namespace ReadoutValues
{
    float sideReadoutFor (float value)
    {
        return value * 200.0f;
    }

    float outputReadoutFor (float value)
    {
        auto t = value * 12.0f;
        t = t - 6.0f;
        t = t * 10.0f;
        t = std::floor (t);
        t = t / 10.0f;
        return std::isnormal (t) ? t : 0.0f;
    }
}
