#include "processor/DecibelLevels.h"

#include "processor/DecibelEstimate.h"
#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"

#include <cmath>

bool hasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}

namespace
{
    // Asked once, while the library loads, so that no audio thread ever waits for the answer.
    // Anything that runs before that (nothing does) would get the two-lane way.
    const bool avx2Available = hasAvx2();
}

double decibelLevelOf (double sample) noexcept
{
    return cleanSampleNarrowingFirst (sample == 0.0 ? -160.0 : 20.0 * std::log10 (std::abs (sample)));
}

void decibelLevelsOf (const double* samples, double* levels, int numSamples) noexcept
{
    if (avx2Available)
        decibelLevelsOfAvx2 (samples, levels, numSamples);
    else
        decibelLevelsOfSse2 (samples, levels, numSamples);
}

void decibelLevelsOfSse2 (const double* samples, double* levels, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; i += 2)
    {
        // An odd run's last sample goes into both lanes.
        const auto pairs = i + 1 < numSamples;
        const auto [pairLevels, settled] = decibelEstimate::settle (SamplePair (samples[i], samples[pairs ? i + 1 : i]));

        levels[i] = settled.isSetInFirst() ? pairLevels.first() : decibelLevelOf (samples[i]);

        if (pairs)
            levels[i + 1] = settled.isSetInSecond() ? pairLevels.second() : decibelLevelOf (samples[i + 1]);
    }
}
