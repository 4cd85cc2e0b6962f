#include "processor/SoftKneeCompressor.h"

#include "processor/DecibelLevels.h"
#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"

#include <algorithm>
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

    /** The settings as the gain computer uses them, in both lanes. */
    struct Curve
    {
        explicit Curve (const CompressorSettings& settings) noexcept
            : Curve (cleanSample (settings.thresholdDb), settings.ratio, settings.kneeDb + 0.01)
        {
        }

        Curve (double thresholdDb, double ratioToUse, double width) noexcept
            : threshold (thresholdDb)
            , ratio (ratioToUse)
            , kneeWidth (width)
            , negativeKneeWidth (-width)
            , halfKneeWidth (width * 0.5)
            , kneeSlope (1.0 / ratioToUse - 1.0)
            , twiceKneeWidth (width + width)
        {
        }

        SamplePair threshold, ratio, kneeWidth, negativeKneeWidth, halfKneeWidth, kneeSlope, twiceKneeWidth;
    };

    struct GainComputerResult
    {
        SamplePair output;
        SamplePair::Mask slowAttack;
    };

    /** Both paths' gain computers at once, without branches: below the knee the level passes,
        in the knee and above it one division each, whose operands are chosen per lane. Levels
        in decibels never lie near the subnormal range, so they are narrowed while their range
        is tested.
    */
    inline GainComputerResult computeGain (SamplePair level, const Curve& curve, SamplePair previousOutput) noexcept
    {
        const auto overshoot = level - curve.threshold;
        const auto twiceOvershoot = SamplePair (2.0) * overshoot;
        const auto twiceDistance = abs (twiceOvershoot);

        const auto below = twiceOvershoot < curve.negativeKneeWidth;
        const auto inKnee = twiceDistance <= curve.kneeWidth;

        const auto fromKneeStart = overshoot + curve.halfKneeWidth;
        const auto numerator = SamplePair::select (inKnee, (fromKneeStart * curve.kneeSlope) * fromKneeStart, overshoot);
        const auto denominator = SamplePair::select (inKnee, curve.twiceKneeWidth, curve.ratio);
        const auto offset = SamplePair::select (inKnee, level, curve.threshold);
        const auto output = SamplePair::select (below, level, cleanSampleNarrowingFirst (numerator / denominator + offset));

        // Close to the threshold a still-rising level gets the gentler attack.
        return { output, inKnee & (twiceDistance <= SamplePair (1.8)) & (output >= previousOutput) };
    }

    /** The coefficients of one detector step; 1 - coefficient is worked out once. */
    struct Smoothing
    {
        explicit Smoothing (double coefficientToUse) noexcept
            : coefficient (coefficientToUse)
            , complement (1.0 - coefficientToUse)
        {
        }

        SamplePair coefficient, complement;
    };

    /** Both detectors, one per lane. Both envelopes are stored clean, so they need no cleaning
        on their way in. Their range test on the way out is a branch, which the processor
        predicts and so keeps off the serial chain: all four values are in range but while
        the envelopes decay to zero, and once there they stay there. Returns the new smoothed
        envelopes.
    */
    inline SamplePair advanceDetectors (SamplePair& peak, SamplePair& smoothed, SamplePair reduction,
                                        const Smoothing& attack, const Smoothing& release) noexcept
    {
        const auto p = max (release.coefficient * peak + release.complement * reduction, reduction);
        const auto s = attack.complement * p + attack.coefficient * smoothed;
        const SamplePair lowest (smallestNormalSingleMagnitude), beyond (beyondLargestSingleMagnitude);

        if ((magnitudeWithin (p, lowest, beyond) & magnitudeWithin (s, lowest, beyond)).allSet())
        {
            peak = narrowedToSingle (p);
            smoothed = narrowedToSingle (s);
        }
        else
        {
            peak = cleanSample (p);
            smoothed = cleanSample (s);
        }

        return smoothed;
    }

    inline double gainOf (double exponent, double ratio) noexcept
    {
        const auto gain = std::exp (exponent);
        return gain >= 1.0 && ratio >= 1.0 ? 1.0 : gain;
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
        a[i] = a[i] * settings.inputGain;

    decibelLevelsOf (a, levelsA, n);

    // In mono the second lane repeats the first, so it cannot raise the linked reduction.
    if (run.mono)
    {
        std::copy (levelsA, levelsA + n, levelsB);
    }
    else
    {
        for (int i = 0; i < n; ++i)
            b[i] = b[i] * settings.inputGain;

        decibelLevelsOf (b, levelsB, n);
    }

    auto& first = state.channels[0];
    auto& second = state.channels[1];

    const bool sameDetector = run.mono
                              || (second.peakEnvelope == first.peakEnvelope
                                  && second.smoothedEnvelope == first.smoothedEnvelope);

    // The gain computers and the linked reduction, the first path's in the first lane: no
    // branches and nothing carried from one sample to the next but the last output. The
    // reductions go where the first path's levels were.
    SamplePair previous (first.lastGainComputerOutput, run.mono ? first.lastGainComputerOutput : second.lastGainComputerOutput);
    bool slow[maximumCompressorRun];

    for (int i = 0; i < n; ++i)
    {
        const auto level = SamplePair (levelsA[i], levelsB[i]);
        const auto computed = computeGain (level, curve, previous);
        previous = computed.output;
        levelsA[i] = narrowedToSingle (level - computed.output).largerLane();
        slow[i] = computed.slowAttack.anySet();
    }

    // Both detectors, one per lane: the serial part. The gains' exponents go where the levels
    // were.
    SamplePair peak (first.peakEnvelope, second.peakEnvelope);
    SamplePair smoothed (first.smoothedEnvelope, second.smoothedEnvelope);
    const SamplePair minimumGain (minimumGainDb);

    for (int i = 0; i < n; ++i)
    {
        const auto& attack = slow[i] ? slowAttack : normalAttack;
        const auto envelopes = advanceDetectors (peak, smoothed, SamplePair (levelsA[i]), attack, release);

        const auto decibels = SamplePair::select (-envelopes < minimumGain, minimumGain, -envelopes);
        const auto exponents = decibels / SamplePair (20.0) * SamplePair (singlePrecisionLn10);
        levelsA[i] = exponents.first();
        levelsB[i] = exponents.second();
    }

    first.peakEnvelope = peak.first();
    first.smoothedEnvelope = smoothed.first();
    first.lastGainComputerOutput = previous.first();

    if (run.mono)
    {
        second.peakEnvelope = 0.0;
        second.smoothedEnvelope = 0.0;
    }
    else
    {
        second.peakEnvelope = peak.second();
        second.smoothedEnvelope = smoothed.second();
        second.lastGainComputerOutput = previous.second();
    }

    if (! run.outputsWanted)
        return;

    for (int i = 0; i < n; ++i)
    {
        const auto gainA = gainOf (levelsA[i], settings.ratio);
        a[i] = gainA * settings.outputGain * a[i];

        if (! run.mono)
            b[i] = (sameDetector ? gainA : gainOf (levelsB[i], settings.ratio)) * settings.outputGain * b[i];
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
