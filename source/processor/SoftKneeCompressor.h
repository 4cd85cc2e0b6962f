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
