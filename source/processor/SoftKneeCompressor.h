#pragma once

#include <cstdint>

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

/** exp (-1000 / (sample rate x time)) remembered for the last rate and time it was asked for:
    the exponential of the same argument is always the same number, so a repeated question
    needs no new exponential.
*/
class TimeCoefficientMemo
{
public:
    double get (double sampleRate, double milliseconds) noexcept;

private:
    std::uint64_t sampleRateBits = 0, millisecondsBits = 0;
    double coefficient = 0.0;
    bool known = false;
};

/** The remembered time coefficients of one compressor instance. */
struct CompressorTimeMemos
{
    TimeCoefficientMemo attack, release, slowAttack;
};

/** The longest run processSoftKneeCompressorRun takes at once. */
constexpr int maximumCompressorRun = 128;

/** The samples of one run, in place: on entry the two paths' filtered samples, on return
    the two outputs. Without outputs wanted, only the state advances.
*/
struct CompressorRun
{
    double* pathA;
    double* pathB;
    int numSamples;
    bool mono;
    bool outputsWanted;
};

/** numSamples consecutive samples of the compressor with the same settings (at most
    maximumCompressorRun), worked stage by stage: levels, then the serial detector, then the
    gains.
*/
void processSoftKneeCompressorRun (CompressorState& state, CompressorCoefficientCache& cache,
                                   CompressorTimeMemos& memos, double minimumGainDb,
                                   double sampleRate, const CompressorSettings& settings,
                                   const CompressorRun& run) noexcept;

/** One sample of a linked-stereo soft-knee compressor: a run of one. The gain never goes below
    minimumGainDb. In mono mode only the first path is processed and outputB is not written.
*/
void processSoftKneeCompressor (CompressorState& state, CompressorCoefficientCache& cache,
                                CompressorTimeMemos& memos, double minimumGainDb, double inputA,
                                double inputB, double* outputA, double* outputB, double sampleRate,
                                const CompressorSettings& settings, bool mono) noexcept;
