#include "processor/SoftKneeCompressor.h"

#include "processor/SampleArithmetic.h"

#include <cmath>

namespace
{
    double levelDb (double x) noexcept
    {
        return x == 0.0 ? -160.0 : 20.0 * std::log10 (std::abs (x));
    }

    struct GainComputerResult
    {
        double output;
        bool slowAttack;
    };

    GainComputerResult computeGain (double level, double threshold, double ratio,
                                    double kneeWidth, double previousOutput) noexcept
    {
        const auto overshoot = level - threshold;

        if (2.0 * overshoot < -kneeWidth)
            return { level, false };

        if (2.0 * std::abs (overshoot) <= kneeWidth)
        {
            const auto fromKneeStart = overshoot + kneeWidth * 0.5;
            const auto output = cleanSample ((fromKneeStart * (1.0 / ratio - 1.0)) * fromKneeStart
                                                 / (kneeWidth + kneeWidth)
                                             + level);

            // Close to the threshold a still-rising level gets the gentler attack.
            return { output, 2.0 * std::abs (overshoot) <= 1.8 && output >= previousOutput };
        }

        return { cleanSample (overshoot / ratio + threshold), false };
    }

    double runDetector (CompressorState::Channel& channel, float gainReduction, double attack,
                        double release, double minimumGainDb, double ratio) noexcept
    {
        const auto reduction = static_cast<double> (gainReduction);
        const auto peak = cleanSample (channel.peakEnvelope);
        const auto smoothed = cleanSample (channel.smoothedEnvelope);

        const auto released = release * peak + (1.0 - release) * reduction;
        const auto p = released > reduction ? released : reduction;
        const auto s = cleanSample ((1.0 - attack) * p + attack * smoothed);

        channel.peakEnvelope = cleanSample (p);
        channel.smoothedEnvelope = s;

        auto gain = minimumGainDb > -s ? decibelsToGain (minimumGainDb) : decibelsToGain (-s);

        if (gain >= 1.0 && ratio >= 1.0)
            gain = 1.0;

        return gain;
    }

    void updateTimeCoefficients (CompressorCoefficientCache& cache, double sampleRate,
                                 double attackMs, double releaseMs) noexcept
    {
        const bool rateChanged = ! (sampleRate == cache.lastSampleRate);
        cache.lastSampleRate = sampleRate;

        if (attackMs != cache.lastAttackMs || rateChanged)
            cache.attackCoefficient = std::exp (-1000.0 / (sampleRate * attackMs));

        cache.lastAttackMs = attackMs;

        if (releaseMs != cache.lastReleaseMs || rateChanged)
            cache.releaseCoefficient = std::exp (-1000.0 / (sampleRate * releaseMs));

        cache.lastReleaseMs = releaseMs;
    }
}

void processSoftKneeCompressor (CompressorState& state, CompressorCoefficientCache& cache,
                                double minimumGainDb, double inputA, double inputB,
                                double* outputA, double* outputB, double sampleRate,
                                const CompressorSettings& settings, bool mono) noexcept
{
    updateTimeCoefficients (cache, sampleRate, settings.attackMs, settings.releaseMs);

    const auto kneeWidth = settings.kneeDb + 0.01;
    const auto a = inputA * settings.inputGain;
    const auto b = mono ? 0.0 : inputB * settings.inputGain;
    const auto threshold = cleanSample (settings.thresholdDb);

    auto& first = state.channels[0];
    auto& second = state.channels[1];

    const auto levelA = cleanSample (levelDb (a));
    const auto computedA = computeGain (levelA, threshold, settings.ratio, kneeWidth,
                                        first.lastGainComputerOutput);
    auto gainReduction = narrowToSingle (levelA - computedA.output);
    auto slowAttack = computedA.slowAttack;

    GainComputerResult computedB { 0.0, false };

    if (! mono)
    {
        const auto levelB = cleanSample (levelDb (b));
        computedB = computeGain (levelB, threshold, settings.ratio, kneeWidth,
                                 second.lastGainComputerOutput);
        slowAttack = slowAttack || computedB.slowAttack;

        const auto reductionB = narrowToSingle (levelB - computedB.output);

        if (reductionB > gainReduction)
            gainReduction = reductionB;
    }

    const auto attack = slowAttack
                          ? std::exp (-1000.0 / ((settings.attackMs + settings.attackMs) * sampleRate))
                          : cache.attackCoefficient;

    // Linked stereo channels run the same detector on the same values, so the second one's
    // result is the first one's whenever their stored envelopes agree (always, in stereo).
    const bool sameDetector = second.peakEnvelope == first.peakEnvelope
                              && second.smoothedEnvelope == first.smoothedEnvelope;

    const auto gainA = runDetector (first, gainReduction, attack, cache.releaseCoefficient,
                                    minimumGainDb, settings.ratio);
    *outputA = gainA * settings.outputGain * a;

    if (mono)
    {
        second.peakEnvelope = 0.0;
        second.smoothedEnvelope = 0.0;
    }
    else if (sameDetector)
    {
        second.peakEnvelope = first.peakEnvelope;
        second.smoothedEnvelope = first.smoothedEnvelope;
        *outputB = gainA * settings.outputGain * b;
    }
    else
    {
        const auto gainB = runDetector (second, gainReduction, attack, cache.releaseCoefficient,
                                        minimumGainDb, settings.ratio);
        *outputB = gainB * settings.outputGain * b;
    }

    first.lastGainComputerOutput = computedA.output;

    if (! mono)
        second.lastGainComputerOutput = computedB.output;
}
