#pragma once

/** Detector state of one compressor instance, per channel. */
struct CompressorState
{
    struct Channel
    {
        double peakEnvelope = 0.0;
        double smoothedEnvelope = 0.0;
        double lastGainComputerOutput = 0.0;
    };

    Channel channels[2];
};

/** Time coefficients shared by both compressor instances, recomputed only on change. */
struct CompressorCoefficientCache
{
    double lastSampleRate = 0.0;
    double lastAttackMs = 0.0;
    double lastReleaseMs = 0.0;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
};

/** The fixed settings a compressor instance runs with. */
struct CompressorSettings
{
    double inputGain;
    double outputGain;
    double thresholdDb;
    double ratio;
    double attackMs;
    double releaseMs;
    double kneeDb;
};

/** One sample of a linked-stereo soft-knee compressor. The gain never goes below
    minimumGainDb. In mono mode only the first path is processed and outputB is not written.
*/
void processSoftKneeCompressor (CompressorState& state, CompressorCoefficientCache& cache,
                                double minimumGainDb, double inputA, double inputB,
                                double* outputA, double* outputB, double sampleRate,
                                const CompressorSettings& settings, bool mono) noexcept;
