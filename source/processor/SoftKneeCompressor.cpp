#include "processor/SoftKneeCompressor.h"

#include "processor/SampleArithmetic.h"

#include <cmath>
#include <cstring>

namespace
{
    std::uint64_t bitsOf (double value) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    }

    double timeCoefficient (double sampleRate, double milliseconds) noexcept
    {
        return std::exp (-1000.0 / (sampleRate * milliseconds));
    }

    double levelDb (double x) noexcept
    {
        return x == 0.0 ? -160.0 : 20.0 * std::log10 (std::abs (x));
    }

    /** The settings as the gain computer and the detector use them. */
    struct Curve
    {
        explicit Curve (const CompressorSettings& settings) noexcept
            : threshold (cleanSample (settings.thresholdDb))
            , ratio (settings.ratio)
            , kneeWidth (settings.kneeDb + 0.01)
            , kneeSlope (1.0 / settings.ratio - 1.0)
            , twiceKneeWidth (kneeWidth + kneeWidth)
        {
        }

        double threshold, ratio, kneeWidth, kneeSlope, twiceKneeWidth;
    };

    struct GainComputerResult
    {
        double output;
        bool slowAttack;
    };

    inline GainComputerResult computeGain (double level, const Curve& curve, double previousOutput) noexcept
    {
        const auto overshoot = level - curve.threshold;

        if (2.0 * overshoot < -curve.kneeWidth)
            return { level, false };

        if (2.0 * std::abs (overshoot) <= curve.kneeWidth)
        {
            const auto fromKneeStart = overshoot + curve.kneeWidth * 0.5;
            const auto output = cleanSample ((fromKneeStart * curve.kneeSlope) * fromKneeStart / curve.twiceKneeWidth
                                             + level);

            // Close to the threshold a still-rising level gets the gentler attack.
            return { output, 2.0 * std::abs (overshoot) <= 1.8 && output >= previousOutput };
        }

        return { cleanSample (overshoot / curve.ratio + curve.threshold), false };
    }

    /** The coefficients of one detector step; 1 - coefficient is worked out once. */
    struct Smoothing
    {
        explicit Smoothing (double coefficientToUse) noexcept
            : coefficient (coefficientToUse)
            , complement (1.0 - coefficientToUse)
        {
        }

        double coefficient, complement;
    };

    /** Both envelopes are stored clean, so they need no cleaning on their way in. Returns
        the new smoothed envelope.
    */
    inline double advanceDetector (double& peak, double& smoothed, double reduction,
                                   const Smoothing& attack, const Smoothing& release) noexcept
    {
        const auto released = release.coefficient * peak + release.complement * reduction;
        const auto p = released > reduction ? released : reduction;
        smoothed = cleanSample (attack.complement * p + attack.coefficient * smoothed);
        peak = cleanSample (p);
        return smoothed;
    }

    /** decibelsToGain, inlined into the loops. */
    inline double gainOfDecibels (double decibels) noexcept
    {
        return std::exp (decibels / 20.0 * singlePrecisionLn10);
    }

    inline double gainOf (double smoothed, double minimumGainDb, double ratio) noexcept
    {
        auto gain = minimumGainDb > -smoothed ? gainOfDecibels (minimumGainDb) : gainOfDecibels (-smoothed);

        if (gain >= 1.0 && ratio >= 1.0)
            gain = 1.0;

        return gain;
    }

    template <typename AttackOf, typename ReleaseOf>
    void updateTimeCoefficients (CompressorCoefficientCache& cache, double sampleRate,
                                 double attackMs, double releaseMs,
                                 AttackOf attackOf, ReleaseOf releaseOf) noexcept
    {
        const bool rateChanged = ! (sampleRate == cache.lastSampleRate);
        cache.lastSampleRate = sampleRate;

        if (attackMs != cache.lastAttackMs || rateChanged)
            cache.attackCoefficient = attackOf();

        cache.lastAttackMs = attackMs;

        if (releaseMs != cache.lastReleaseMs || rateChanged)
            cache.releaseCoefficient = releaseOf();

        cache.lastReleaseMs = releaseMs;
    }
}

double TimeCoefficientMemo::get (double sampleRate, double milliseconds) noexcept
{
    if (! known || bitsOf (sampleRate) != sampleRateBits || bitsOf (milliseconds) != millisecondsBits)
    {
        coefficient = timeCoefficient (sampleRate, milliseconds);
        sampleRateBits = bitsOf (sampleRate);
        millisecondsBits = bitsOf (milliseconds);
        known = true;
    }

    return coefficient;
}

void processSoftKneeCompressorRun (CompressorState& state, CompressorCoefficientCache& cache,
                                   CompressorTimeMemos& memos, double minimumGainDb,
                                   double sampleRate, const CompressorSettings& settings,
                                   const CompressorRun& run) noexcept
{
    const auto n = run.numSamples;

    if (n <= 0)
        return;

    // Within a run every call would find the coefficients it found on the first call (or
    // compute the same numbers again), so the first call's update serves the whole run.
    updateTimeCoefficients (
        cache, sampleRate, settings.attackMs, settings.releaseMs,
        [&] { return memos.attack.get (sampleRate, settings.attackMs); },
        [&] { return memos.release.get (sampleRate, settings.releaseMs); });

    const Curve curve (settings);
    const Smoothing normalAttack (cache.attackCoefficient);
    const Smoothing slowAttack (memos.slowAttack.get (sampleRate, settings.attackMs + settings.attackMs));
    const Smoothing release (cache.releaseCoefficient);

    auto* a = run.pathA;
    auto* b = run.pathB;
    double levelsA[maximumCompressorRun], levelsB[maximumCompressorRun];

    for (int i = 0; i < n; ++i)
    {
        a[i] = a[i] * settings.inputGain;
        levelsA[i] = cleanSample (levelDb (a[i]));
    }

    if (! run.mono)
    {
        for (int i = 0; i < n; ++i)
        {
            b[i] = b[i] * settings.inputGain;
            levelsB[i] = cleanSample (levelDb (b[i]));
        }
    }

    auto& first = state.channels[0];
    auto& second = state.channels[1];

    // The gain computer, apart from the detector: its branches then cannot stall the serial
    // chain. The linked gain reduction goes where the second path's levels were.
    bool slow[maximumCompressorRun];
    auto lastA = first.lastGainComputerOutput, lastB = second.lastGainComputerOutput;

    for (int i = 0; i < n; ++i)
    {
        const auto computedA = computeGain (levelsA[i], curve, lastA);
        auto gainReduction = narrowToSingle (levelsA[i] - computedA.output);
        auto slowAttackHere = computedA.slowAttack;
        lastA = computedA.output;

        if (! run.mono)
        {
            const auto computedB = computeGain (levelsB[i], curve, lastB);
            slowAttackHere = slowAttackHere || computedB.slowAttack;
            lastB = computedB.output;

            const auto reductionB = narrowToSingle (levelsB[i] - computedB.output);

            if (reductionB > gainReduction)
                gainReduction = reductionB;
        }

        levelsB[i] = static_cast<double> (gainReduction);
        slow[i] = slowAttackHere;
    }

    const bool sameDetector = run.mono
                              || (second.peakEnvelope == first.peakEnvelope
                                  && second.smoothedEnvelope == first.smoothedEnvelope);

    // The serial part, one sample after the other; the smoothed envelopes go where the first
    // path's levels were and, for a second detector of its own, where the reductions were.
    auto peakA = first.peakEnvelope, smoothedA = first.smoothedEnvelope;
    auto peakB = second.peakEnvelope, smoothedB = second.smoothedEnvelope;

    for (int i = 0; i < n; ++i)
    {
        const auto& attack = slow[i] ? slowAttack : normalAttack;
        const auto reduction = levelsB[i];
        levelsA[i] = advanceDetector (peakA, smoothedA, reduction, attack, release);

        if (! sameDetector)
            levelsB[i] = advanceDetector (peakB, smoothedB, reduction, attack, release);
    }

    first.peakEnvelope = peakA;
    first.smoothedEnvelope = smoothedA;
    first.lastGainComputerOutput = lastA;

    if (run.mono)
    {
        second.peakEnvelope = 0.0;
        second.smoothedEnvelope = 0.0;
    }
    else
    {
        second.peakEnvelope = sameDetector ? peakA : peakB;
        second.smoothedEnvelope = sameDetector ? smoothedA : smoothedB;
        second.lastGainComputerOutput = lastB;
    }

    if (! run.outputsWanted)
        return;

    for (int i = 0; i < n; ++i)
    {
        const auto gainA = gainOf (levelsA[i], minimumGainDb, settings.ratio);
        a[i] = gainA * settings.outputGain * a[i];

        if (! run.mono)
            b[i] = (sameDetector ? gainA : gainOf (levelsB[i], minimumGainDb, settings.ratio)) * settings.outputGain * b[i];
    }
}

void processSoftKneeCompressor (CompressorState& state, CompressorCoefficientCache& cache,
                                CompressorTimeMemos& memos, double minimumGainDb, double inputA,
                                double inputB, double* outputA, double* outputB, double sampleRate,
                                const CompressorSettings& settings, bool mono) noexcept
{
    auto a = inputA, b = inputB;
    processSoftKneeCompressorRun (state, cache, memos, minimumGainDb, sampleRate, settings, { &a, &b, 1, mono, true });
    *outputA = a;

    if (! mono)
        *outputB = b;
}
