#pragma once

/** A sample's level as the compressor's detector takes it: 20 log10 |x| in decibels, or -160
    for 0, cleaned to single precision. The C library's log10 decides every bit of it.
*/
double decibelLevelOf (double sample) noexcept;

/** decibelLevelOf for each of a run of samples, bit for bit, mostly without the C library:
    an estimate of the logarithm, far more accurate than half a step of single precision,
    settles the cleaned level wherever it lies clear of a rounding boundary, and log10 decides
    the few samples it does not settle. Works four samples at a time where the processor has
    AVX2, two at a time otherwise. levels may be samples itself, so that the levels replace the
    samples; otherwise the two must not overlap.
*/
void decibelLevelsOf (const double* samples, double* levels, int numSamples) noexcept;

/** decibelLevelsOf, two samples at a time: on every x86-64 processor. */
void decibelLevelsOfSse2 (const double* samples, double* levels, int numSamples) noexcept;

/** decibelLevelsOf, four samples at a time: only where hasAvx2() says so. */
void decibelLevelsOfAvx2 (const double* samples, double* levels, int numSamples) noexcept;

/** True where the processor, and the system, can run AVX2 code. */
bool hasAvx2() noexcept;
