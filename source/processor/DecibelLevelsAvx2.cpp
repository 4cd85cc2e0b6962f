// Compiled for AVX2, and called only where the processor has it. It includes nothing with
// inline code that other files also use: a copy made here, with AVX2 instructions in it, could
// otherwise be the one the linker keeps for everybody.

#include "processor/DecibelEstimate.h"
#include "processor/DecibelLevels.h"
#include "processor/SampleQuad.h"

void decibelLevelsOfAvx2 (const double* samples, double* levels, int numSamples) noexcept
{
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto quad = SampleQuad::load (samples + i);
        const auto [quadLevels, settled] = decibelEstimate::settle (quad);
        quadLevels.store (levels + i);

        if (const auto bits = settled.laneBits(); bits != 0xf)
        {
            // From the loaded samples, not the array: the levels may just have been stored over it.
            double quadSamples[4];
            quad.store (quadSamples);

            for (int lane = 0; lane < 4; ++lane)
                if ((bits & (1 << lane)) == 0)
                    levels[i + lane] = decibelLevelOf (quadSamples[lane]);
        }
    }

    decibelLevelsOfSse2 (samples + i, levels + i, numSamples - i);
}
