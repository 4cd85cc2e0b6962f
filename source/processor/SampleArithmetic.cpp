/*
 * Converts decibels to a linear gain through exp, using ln 10 rounded to single precision.
 */
#include "processor/SampleArithmetic.h"

double decibelsToGain (double decibels) noexcept
{
    return std::exp (decibels / 20.0 * singlePrecisionLn10);
}
