/*
 * Checks the stereo soft-knee compressor against fixed numbers: steady-state reductions on the
 * knee curve, cached attack and release coefficients, the gentler attack near the threshold, peak
 * hold and release in the detector, mono handling, the linked stereo reduction, the unity cap, the
 * gain floor, extreme levels and the two character presets. A small Compressor wrapper owns the
 * state, coefficient cache and memos that processSoftKneeCompressor reads and updates on every
 * call. Each test therefore builds a fresh wrapper, so it starts from a zero detector and an empty
 * cache. Most tests seed state fields before a call and then read the envelopes back.
 */
#include "ProcessorTestSupport.h"

#include "processor/SampleArithmetic.h"
#include "processor/SoftKneeCompressor.h"
#include "processor/ToneCharacters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vorlith_test::sixDigits;

namespace
{
    constexpr double rate = 48000.0;
    constexpr auto noFloor = -std::numeric_limits<double>::infinity();

    // Type A's compressor without its input gain, so that the level is the input's own.
    const CompressorSettings unityInput { 1.0, 1.0, -0.1, 1.5, 1.0, 3.0, 40.0 };

    // Bundles the per-instance objects passed by reference to every processSoftKneeCompressor
    // call; the default floor of minus infinity sets no lower gain bound.
    struct Compressor
    {
        CompressorState state;
        CompressorCoefficientCache cache;
        CompressorTimeMemos memos;
        double minimumGainDb = noFloor;

        /** One stereo call; returns outputA. */
        double run (double a, double b, const CompressorSettings& settings = unityInput)
        {
            double outA = 0.0, outB = 0.0;
            // The final false selects the stereo, linked path; outB is computed but dropped here.
            processSoftKneeCompressor (state, cache, memos, minimumGainDb, a, b, &outA, &outB, rate, settings, false);
            return outA;
        }
    };

    // Converts a level in dB to a linear amplitude, 10^(dB/20): -20 dB gives 0.1 and 0 dB gives
    // exactly 1.
    double amplitudeOf (double decibels)
    {
        return std::pow (10.0, decibels / 20.0);
    }

    // One steady-state case: an input level in dB and, as text, the peak envelope that one second
    // of that level should settle to.
    struct SteadyRow
    {
        double levelDb;
        const char* reductionDb;
    };

    // With threshold -0.1, ratio 1.5 and the knee widened to 40.01 as in the reference model, 0 dB
    // sits 0.1 dB over the threshold, inside the knee: shifted = 0.1 + 20.005 = 20.105, and
    // 20.105² × (1/1.5 - 1) / 80.02 ≈ -1.6838, a reduction of 1.68379 dB. At -20.2 dB the
    // overshoot is -20.1; twice that lies below minus the knee, so the level passes unchanged and
    // the reduction is 0.
    const SteadyRow steadyRows[] = {
        { 0.0, "1.68379" },
        { -10.0, "0.425356" },
        { -20.2, "0" },
    };
}

TEST (SoftKneeCompressor, SteadyLevelsSettleAtTheKneeCurve)
{
    for (const auto& row : steadyRows)
    {
        Compressor compressor;
        const auto input = amplitudeOf (row.levelDb);
        double output = 0.0;

        // 48000 samples is one second at the test rate, long enough for the 1 ms attack to settle.
        for (int i = 0; i < 48000; ++i)
            output = compressor.run (input, input);

        const auto& channel = compressor.state.channels[0];
        SCOPED_TRACE (row.levelDb);
        EXPECT_EQ (sixDigits (channel.peakEnvelope), row.reductionDb);

        // The smoothed envelope comes to rest where a single-precision step no longer moves
        // it, which can be some micro-decibels short of the target.
        EXPECT_NEAR (channel.smoothedEnvelope, channel.peakEnvelope, 1.0e-5);
        // Exact equality: the output is built from the smoothed envelope, not the peak one.
        EXPECT_EQ (output, decibelsToGain (-channel.smoothedEnvelope) * 1.0 * input);
        // Both inputs are equal, so the linked second channel must end on the same envelope.
        EXPECT_EQ (compressor.state.channels[1].smoothedEnvelope, channel.smoothedEnvelope);
    }
}

TEST (SoftKneeCompressor, TimeCoefficientsAt48kHz)
{
    Compressor compressor;
    // One silent call is enough to fill the cache.
    compressor.run (0.0, 0.0);

    // exp(-1000 / (48000 × 1 ms)) = exp(-1/48) ≈ 0.979382, and the 3 ms release gives exp(-1/144)
    // ≈ 0.993080.
    EXPECT_NEAR (compressor.cache.attackCoefficient, 0.979382, 5.0e-7);
    EXPECT_NEAR (compressor.cache.releaseCoefficient, 0.993080, 5.0e-7);
    EXPECT_EQ (compressor.cache.lastSampleRate, rate);
    EXPECT_EQ (compressor.cache.lastAttackMs, 1.0);
    EXPECT_EQ (compressor.cache.lastReleaseMs, 3.0);

    // Type N's release replaces the cached one; switching back recomputes the same bits.
    const auto typeARelease = compressor.cache.releaseCoefficient;
    compressor.run (0.0, 0.0, typeNCompressorSettings);
    // Type N's 1 ms release gives exp(-1/48), the same value as the attack.
    EXPECT_NEAR (compressor.cache.releaseCoefficient, std::exp (-1000.0 / 48000.0), 1.0e-15);
    compressor.run (0.0, 0.0, typeACompressorSettings);
    EXPECT_EQ (compressor.cache.releaseCoefficient, typeARelease);
}

namespace
{
    // One attack case: input levels for both channels in dB, gain-computer outputs seeded as if
    // from a previous sample, and whether the slower attack is expected.
    struct AttackRow
    {
        const char* what;
        double levelA, levelB; // dB
        double previousA, previousB; // last gain-computer outputs
        bool slow;
    };

    // The slow attack needs a level within 0.9 dB of the -0.1 dB threshold (twice the overshoot at
    // most 1.8) and a gain-computer output no lower than the previous one. Previous values of -100
    // make a row rise and 100 makes it fall. At -5 dB the overshoot of -4.9 is too far, and at 30
    // dB the level is past the knee, where the flag is never set. Either channel can set the flag,
    // so in the last two rows channel A's attack follows channel B.
    const AttackRow attackRows[] = {
        { "at the threshold, rising", 0.0, -30.0, -100.0, -100.0, true },
        { "0.85 dB below, rising", -0.95, -30.0, -100.0, -100.0, true },
        { "0.8 dB above, rising", 0.7, -30.0, -100.0, -100.0, true },
        { "at the threshold, falling", 0.0, -30.0, 100.0, -100.0, false },
        { "4.9 dB below the threshold", -5.0, -30.0, -100.0, -100.0, false },
        { "above the knee", 30.0, -30.0, -100.0, -100.0, false },
        { "second path rising at the threshold", -5.0, 0.0, -100.0, -100.0, true },
        { "second path falling", -5.0, 0.0, -100.0, 100.0, false },
    };
}

TEST (SoftKneeCompressor, SlowAttackNearTheThresholdWhileRising)
{
    const auto normalAttack = std::exp (-1000.0 / 48000.0);
    // Doubling the 1 ms attack gives exp(-1000 / 96000) for the slow case.
    const auto slowAttack = std::exp (-1000.0 / 96000.0);
    EXPECT_EQ (sixDigits (slowAttack), "0.989637");

    for (const auto& row : attackRows)
    {
        Compressor compressor;
        // These seeded outputs alone decide whether this first call counts as rising or falling.
        compressor.state.channels[0].lastGainComputerOutput = row.previousA;
        compressor.state.channels[1].lastGainComputerOutput = row.previousB;
        compressor.run (amplitudeOf (row.levelA), amplitudeOf (row.levelB));

        // From a zero detector the first sample gives s = (1 - attack) * reduction.
        const auto& channel = compressor.state.channels[0];
        const auto attack = 1.0 - channel.smoothedEnvelope / channel.peakEnvelope;
        SCOPED_TRACE (row.what);
        EXPECT_NEAR (attack, row.slow ? slowAttack : normalAttack, 1.0e-6);
    }
}

TEST (SoftKneeCompressor, RiseIsFollowedAtOnceAndFallWithTheRelease)
{
    Compressor compressor;
    compressor.run (0.0, 0.0);
    const auto release = compressor.cache.releaseCoefficient;
    // The reduction is narrowed to single precision before the detector sees it, so the expected
    // value is written as a float.
    const auto reductionAt0dB = static_cast<double> (1.6837916374206543f);

    // Below the new reduction, the peak jumps straight to it: 0.5 blended towards 1.68 stays under
    // 1.68, so the raw reduction is the larger one.
    compressor.state.channels[0].peakEnvelope = 0.5;
    compressor.run (1.0, 1.0);
    EXPECT_EQ (compressor.state.channels[0].peakEnvelope, reductionAt0dB);

    // Above it, the release blend of 10 and 1.68 is the larger value and is kept, so the peak
    // decays with the release coefficient.
    compressor.state.channels[0].peakEnvelope = 10.0;
    compressor.run (1.0, 1.0);
    EXPECT_EQ (compressor.state.channels[0].peakEnvelope,
               cleanSample (release * 10.0 + (1.0 - release) * reductionAt0dB));
}

TEST (SoftKneeCompressor, MonoLeavesTheSecondOutputAndClearsItsEnvelopes)
{
    Compressor compressor;
    // The second channel's peak, smoothed envelope and last gain-computer output are seeded with
    // values that a mono call must either clear or keep.
    compressor.state.channels[1] = { 5.0, 6.0, 7.0 };
    double outA = 0.0, outB = 123.0;

    processSoftKneeCompressor (compressor.state, compressor.cache, compressor.memos, noFloor, 1.0, 2.0, &outA, &outB,
                               rate, unityInput, true);

    // In mono the second output is never written and only the first detector runs; the seeded
    // previous output of 7 stays as it was.
    EXPECT_EQ (outB, 123.0);
    EXPECT_EQ (compressor.state.channels[1].peakEnvelope, 0.0);
    EXPECT_EQ (compressor.state.channels[1].smoothedEnvelope, 0.0);
    EXPECT_EQ (compressor.state.channels[1].lastGainComputerOutput, 7.0);
    EXPECT_GT (compressor.state.channels[0].peakEnvelope, 0.0);
}

TEST (SoftKneeCompressor, MonoTakesTheGentlerAttackFromTheFirstChannelAlone)
{
    const auto normalAttack = std::exp (-1000.0 / 48000.0);
    const auto slowAttack = std::exp (-1000.0 / 96000.0);

    struct Row
    {
        double previousFirst, previousSecond;
        bool slow;
    };

    // At 0 dB the level is near the threshold; the attack is the gentler one only when the
    // first channel's last output does not exceed the new one, whatever the second one holds.
    for (const auto& row : { Row { 1000.0, -1000.0, false }, Row { -1000.0, 1000.0, true }, Row { 1000.0, 1000.0, false } })
    {
        Compressor compressor;
        compressor.state.channels[0].lastGainComputerOutput = row.previousFirst;
        compressor.state.channels[1].lastGainComputerOutput = row.previousSecond;
        double outA = 0.0, outB = 0.0;

        processSoftKneeCompressor (compressor.state, compressor.cache, compressor.memos, noFloor, 1.0, 1.0, &outA, &outB,
                                   rate, unityInput, true);

        const auto& channel = compressor.state.channels[0];
        const auto attack = 1.0 - channel.smoothedEnvelope / channel.peakEnvelope;
        SCOPED_TRACE (row.previousFirst);
        EXPECT_NEAR (attack, row.slow ? slowAttack : normalAttack, 1.0e-6);
        // Mono never runs the second gain computer, so its seeded output survives.
        EXPECT_EQ (compressor.state.channels[1].lastGainComputerOutput, row.previousSecond);
    }
}

TEST (SoftKneeCompressor, LinkedChannelsGetTheLargerReduction)
{
    Compressor compressor;
    double outA = 0.0, outB = 0.0;
    // 0.01 is -40 dB, far below the knee, so channel A's gain computer passes it through as -40;
    // 10 is +20 dB and alone sets the reduction that both channels then use.
    processSoftKneeCompressor (compressor.state, compressor.cache, compressor.memos, noFloor, 0.01, 10.0, &outA, &outB,
                               rate, unityInput, false);

    const auto reduction = compressor.state.channels[0].smoothedEnvelope;
    const auto gain = decibelsToGain (-reduction);

    EXPECT_EQ (compressor.state.channels[1].smoothedEnvelope, reduction);
    EXPECT_GT (reduction, 0.0);
    EXPECT_EQ (outA, gain * 1.0 * 0.01);
    EXPECT_EQ (outB, gain * 1.0 * 10.0);
    EXPECT_EQ (compressor.state.channels[0].lastGainComputerOutput, -40.0);
}

TEST (SoftKneeCompressor, GainIsCappedAtUnityOnlyForRatiosOfOneOrMore)
{
    // A ratio below 1 turns the knee and slope into upward expansion, giving a negative reduction
    // and a gain above 1.
    auto expander = unityInput;
    expander.ratio = 0.5;

    Compressor compressing, expanding;

    // 2000 samples let the expander's detector settle, and the compressing output is checked on
    // every one of them.
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_LE (compressing.run (1.0, 1.0), 1.0);
        expanding.run (1.0, 1.0, expander);
    }

    EXPECT_GT (expanding.run (1.0, 1.0, expander), 1.0);
}

TEST (SoftKneeCompressor, MinimumGainIsAFloor)
{
    // At +20 dB the overshoot of 20.1 is past the knee, so the output level is 20.1 / 1.5 - 0.1 =
    // 13.3 dB, a 6.7 dB reduction; the -1 dB floor limits it to 1 dB. The loop runs 4800 samples,
    // a tenth of a second.
    Compressor floored, unbounded;
    floored.minimumGainDb = -1.0;
    double output = 0.0;

    for (int i = 0; i < 4800; ++i)
    {
        output = floored.run (10.0, 10.0);
        unbounded.run (10.0, 10.0);
    }

    EXPECT_EQ (output, decibelsToGain (-1.0) * 1.0 * 10.0);
    EXPECT_GT (unbounded.state.channels[0].smoothedEnvelope, 6.0);
}

TEST (SoftKneeCompressor, LargestSinglePrecisionLevelsStayFinite)
{
    Compressor compressor;
    // The largest float, about 3.4e38, is about 771 dB after Type N's input gain. Above the knee
    // the gain computer returns about 771.2 / 1.5 - 0.1 ≈ 514 dB, a difference of about 257 dB.
    // The negative B input gives the same level because only its magnitude is measured.
    const auto largest = static_cast<double> (std::numeric_limits<float>::max());
    double output = 0.0;

    for (int i = 0; i < 4800; ++i)
        output = compressor.run (largest, -largest, typeNCompressorSettings);

    // About 257 dB of reduction at most: far above any floor the plug-in could ever need.
    EXPECT_TRUE (std::isfinite (output));
    EXPECT_LT (compressor.state.channels[0].smoothedEnvelope, 258.0);
    EXPECT_GT (compressor.state.channels[0].smoothedEnvelope, 256.0);
}

TEST (SoftKneeCompressor, CharacterSettings)
{
    // Exact comparisons pin every constant bit for bit; the two characters differ only in input
    // gain and release time.
    const std::pair<const CompressorSettings*, CompressorSettings> rows[] = {
        { &typeACompressorSettings, { 1.0351421671758307, 1.0, -0.1, 1.5, 1.0, 3.0, 40.0 } },
        { &typeNCompressorSettings, { 1.0592537260240413, 1.0, -0.1, 1.5, 1.0, 1.0, 40.0 } },
    };

    for (const auto& [actual, expected] : rows)
    {
        EXPECT_EQ (actual->inputGain, expected.inputGain);
        EXPECT_EQ (actual->outputGain, expected.outputGain);
        EXPECT_EQ (actual->thresholdDb, expected.thresholdDb);
        EXPECT_EQ (actual->ratio, expected.ratio);
        EXPECT_EQ (actual->attackMs, expected.attackMs);
        EXPECT_EQ (actual->releaseMs, expected.releaseMs);
        EXPECT_EQ (actual->kneeDb, expected.kneeDb);
    }
}
