/*
 * Models the processor's per-sample path. Each input sample is cleaned, routed through the solo
 * and polarity switches and a mid/side width stage. When the normal path is off, it then goes
 * through the Type A and/or Type N filter pairs into their soft-knee compressors, and finally
 * through the output gain. ReferenceSignalPath owns two biquads per filter stage, one Compressor
 * per character and one TimeCoefficientCache that both compressors update, and keeps them across
 * blocks. prepare must run before process: it records the rate, clears every filter, detector and
 * cached coefficient, and designs the filters. The float overload widens a block, runs the double
 * path and narrows the result.
 */
#pragma once

// An independent, deliberately plain model of the processor's per-sample signal path, used as
// the golden reference in tests. No JUCE: parameters are a plain struct, buffers plain arrays.
// Every operation is written in the order and precision the processor must use, because the
// tests compare bit for bit.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace vorlith::reference
{

    // Keeps a constant out of the compiler's reach, so that the exponential it feeds is computed at
    // run time by the C library, like the processor's (compile-time folding may round differently).
    template <typename T>
    inline T opaque (T value)
    {
        volatile T held = value;
        return held;
    }

    // Rounds to the nearest single-precision value and widens it back, so the result carries float
    // precision in a double.
    inline double narrowed (double x)
    {
        return static_cast<double> (static_cast<float> (x));
    }

    // Narrowed, then +0 for anything that is not a normal single-precision number.
    inline double cleaned (double x)
    {
        // isnormal is false for zero, subnormals, infinities and NaN, so all of these, including
        // -0, come out as +0.
        const auto f = static_cast<float> (x);
        return std::isnormal (f) ? static_cast<double> (f) : 0.0;
    }

    // The single-precision tangent and power, correctly rounded: evaluated in extended precision
    // and rounded once. The C library's tanf and powf may be a unit in the last place off (its tanf
    // of the Type A filter's pi/6 at 48 kHz returns the upper neighbour of the exact value).
    inline float tanSingle (float x)
    {
        return static_cast<float> (std::tan (static_cast<long double> (x)));
    }

    inline float powSingle (float base, float exponent)
    {
        return static_cast<float> (std::pow (static_cast<long double> (base), static_cast<long double> (exponent)));
    }

    // ln 10 narrowed to single precision.
    inline double lambda()
    {
        return static_cast<double> (2.302585092994046f);
    }

    inline double decibelsToGain (double dB)
    {
        // Uses exp with the narrowed ln 10 rather than pow: -20 dB gives exp(-lambda) ≈ 0.1.
        return std::exp (dB / 20.0 * lambda());
    }

    // The value a fader parameter (range 0..1, interval 0.001) stores for a normalised value.
    inline float snapFader (float normalised)
    {
        const float start = 0.0f, end = 1.0f, interval = 0.001f;
        auto v = start + (end - start) * std::clamp (normalised, 0.0f, 1.0f);
        // Rounds to the nearest multiple of 0.001. For 0.12345, floor(123.45 + 0.5) = 123 gives
        // 0.123. For 0.9996 the result is 1000 steps, which the final check turns into exactly 1.
        v = start + interval * std::floor ((v - start) / interval + 0.5f);
        return (v <= start) ? start : (v >= end ? end : v);
    }

    struct Parameters
    {
        // normal selects the width-only output; when it is false, the Type A and Type N stages run
        // if their flags are set.
        bool enable = true, normal = true, typeA = false, typeN = false;
        bool soloL = false, soloR = false, invertL = false, invertR = false;
        float side = 0.5f; // already snapped, see snapFader
        float output = 0.5f;
    };

    struct Biquad
    {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

        // 2^(1/bandwidth) / (2^bandwidth - 1), not the textbook 2^(bandwidth/2) / (2^bandwidth - 1).
        static float qFor (float bandwidth)
        {
            // Bandwidth 1 gives q = 2 / (2 - 1) = 2; each power is rounded to float before the
            // division is done in double.
            const auto inverseBandwidth = static_cast<float> (1.0 / static_cast<double> (bandwidth));
            return static_cast<float> (static_cast<double> (powSingle (2.0f, inverseBandwidth))
                                       / (static_cast<double> (powSingle (2.0f, bandwidth)) - 1.0));
        }

        void design (float sampleRate, float frequency, float gainDb, float bandwidth)
        {
            // Above half the rate the pre-warped design puts its poles outside the unit circle (the
            // filter would run away to full scale at 8 and 11.025 kHz), so from half the rate up a
            // filter passes its input through.
            if (frequency >= sampleRate * 0.5f)
            {
                b0 = 1.0;
                b1 = b2 = a1 = a2 = 0.0;
                return;
            }

            // k = tan(pi × f / fs), rounded to float: 8000 Hz at 48 kHz gives tan(pi/6) ≈ 0.577.
            const auto k = tanSingle (static_cast<float> (static_cast<double> (frequency) * 3.141592653589793
                                                          / static_cast<double> (sampleRate)));
            // v is the linear gain 10^(gainDb/20) in float; 0.4 dB gives about 1.047.
            const auto v = powSingle (10.0f, static_cast<float> (static_cast<double> (gainDb) / 20.0));
            const auto q = qFor (bandwidth);
            const auto kSquared = static_cast<double> (k * k);
            const auto kOverQ = static_cast<double> (k / q);
            const auto twiceKSquaredMinusOne = (kSquared - 1.0) + (kSquared - 1.0);

            // A boost, a zero gain or a NaN gain puts v in the numerator; a cut divides k / q by v
            // in the denominator instead.
            if (gainDb >= 0.0f || std::isnan (gainDb))
            {
                // a0 is rounded to float before every division, so all coefficients share the same
                // rounded normaliser; b1 and a1 are always equal.
                const auto a0 = narrowed ((kOverQ + 1.0) + kSquared);
                const auto vkq = static_cast<double> ((v * k) / q);
                b0 = ((vkq + 1.0) + kSquared) / a0;
                b1 = a1 = twiceKSquaredMinusOne / a0;
                b2 = ((1.0 - vkq) + kSquared) / a0;
                a2 = ((1.0 - kOverQ) + kSquared) / a0;
            }
            else
            {
                const auto kqv = static_cast<double> (k / (q * v));
                const auto a0 = narrowed ((kqv + 1.0) + kSquared);
                b0 = ((kOverQ + 1.0) + kSquared) / a0;
                b1 = a1 = twiceKSquaredMinusOne / a0;
                b2 = ((1.0 - kOverQ) + kSquared) / a0;
                a2 = ((1.0 - kqv) + kSquared) / a0;
            }
        }

        double process (double input)
        {
            // The input and every stored value pass through cleaned, so non-normal numbers never
            // enter the recursion.
            const auto x = cleaned (input);
            auto acc = ((b0 * x + b1 * x1) + b2 * x2) - a1 * y1 - a2 * y2;
            // The offset is added before cleaning, so silence comes out as about 1e-20 rather than
            // 0, and the next sample sees that value in y1.
            acc = acc + static_cast<double> (1e-20f);
            const auto y = cleaned (acc);
            // x2 and y2 take the old x1 and y1 before these are overwritten; reversing the order
            // would lose a sample of history.
            x2 = cleaned (x1);
            y2 = cleaned (y1);
            x1 = x;
            y1 = y;
            return y;
        }
    };

    struct CompressorSettings
    {
        // Gains are linear factors, threshold and knee are in dB, attack and release are in ms;
        // the field order matches the brace lists that build these settings.
        double inputGain, outputGain, thresholdDb, ratio, attackMs, releaseMs, kneeDb;
    };

    inline CompressorSettings typeACompressorSettings()
    {
        // A +0.3 dB input gain, since exp(0.015 × lambda) is about 10^0.015, with a 3 ms release.
        return { std::exp (opaque (0.015) * lambda()), 1.0, -0.1, 1.5, 1.0, 3.0, 40.0 };
    }

    inline CompressorSettings typeNCompressorSettings()
    {
        // A +0.5 dB input gain and a 1 ms release; everything else matches Type A.
        return { std::exp (opaque (0.025) * lambda()), 1.0, -0.1, 1.5, 1.0, 1.0, 40.0 };
    }

    // Shared by both compressors of one signal path.
    struct TimeCoefficientCache
    {
        // All fields start at zero, so the first call with non-zero attack and release times
        // computes both coefficients. With both characters on, the release alternates between 3
        // and 1 ms, so it is recomputed on each compressor call.
        double lastSampleRate = 0, lastAttackMs = 0, lastReleaseMs = 0;
        double attackCoefficient = 0, releaseCoefficient = 0;
    };

    struct Compressor
    {
        struct Channel
        {
            // Both envelopes hold reductions in dB; lastGainComputerOutput is the previous
            // sample's gain-computer output, used to tell rising from falling.
            double peakEnvelope = 0, smoothedEnvelope = 0, lastGainComputerOutput = 0;
        };

        std::array<Channel, 2> channels {};

        static double level (double x)
        {
            // Silence maps to -160 dB instead of minus infinity; otherwise the level is 20 log10
            // |x|, so 0.1 gives -20.
            return x == 0.0 ? -160.0 : 20.0 * std::log10 (std::fabs (x));
        }

        // Returns the gain computer's output; marks a slow-attack sample.
        static double gainComputer (double x, double threshold, double knee, double ratio,
                                    double lastOutput, bool& slowAttack)
        {
            // There are three regions by overshoot. More than half the knee below the threshold
            // passes the level through. Within half the knee on either side, a quadratic blends
            // into the ratio slope. Beyond that, the part above the threshold is divided by the
            // ratio. At threshold -0.1, knee 40.01, ratio 1.5 and x = 0, shifted = 20.105 and y ≈
            // -1.684.
            const auto overshoot = x - threshold;

            if (2.0 * overshoot < -knee)
                return x;

            if (2.0 * std::fabs (overshoot) <= knee)
            {
                const auto shifted = overshoot + knee * 0.5;
                const auto y = cleaned (((shifted * (1.0 / ratio - 1.0)) * shifted) / (knee + knee) + x);

                // The flag is only ever set, never cleared, so either channel's call can turn on
                // the slow attack for this sample.
                if (2.0 * std::fabs (overshoot) <= 1.8 && y >= lastOutput)
                    slowAttack = true;

                return y;
            }

            return cleaned (overshoot / ratio + threshold);
        }

        static double applyDetector (Channel& channel, double gainReduction, double alpha,
                                     double releaseCoefficient, double minimumGainDb, double ratio)
        {
            // Blends the previous peak towards the new reduction with the release coefficient.
            // Taking the larger of that blend and the raw reduction makes a rise take effect at
            // once and a fall decay with the release.
            const auto release = releaseCoefficient * cleaned (channel.peakEnvelope)
                                 + (1.0 - releaseCoefficient) * gainReduction;
            const auto peak = gainReduction > release ? gainReduction : release;
            // One-pole smoothing with alpha; from zero state it gives (1 - alpha) × peak.
            const auto smoothed = cleaned ((1.0 - alpha) * peak + alpha * cleaned (channel.smoothedEnvelope));
            channel.peakEnvelope = cleaned (peak);
            channel.smoothedEnvelope = smoothed;

            // The gain never goes below minimumGainDb: with a -1 dB floor and 6.7 dB smoothed, -1
            // > -6.7, so the floor is used; minus infinity never wins.
            auto gain = minimumGainDb > -smoothed ? decibelsToGain (minimumGainDb) : decibelsToGain (-smoothed);

            // Only compressing ratios are held to unity; a ratio below 1 leaves a negative
            // reduction and a gain above 1.
            if (gain >= 1.0 && ratio >= 1.0)
                gain = 1.0;

            return gain;
        }

        void process (TimeCoefficientCache& cache, double inputA, double inputB, double& outputA,
                      double& outputB, double sampleRate, const CompressorSettings& settings,
                      double minimumGainDb, bool mono)
        {
            // The rate flag is taken before the store so that both coefficients see the change;
            // the negated equality also counts NaN as a change.
            const bool rateChanged = ! (sampleRate == cache.lastSampleRate);
            cache.lastSampleRate = sampleRate;

            if (! (settings.attackMs == cache.lastAttackMs) || rateChanged)
                cache.attackCoefficient = std::exp (-1000.0 / (sampleRate * settings.attackMs));

            cache.lastAttackMs = settings.attackMs;

            if (! (settings.releaseMs == cache.lastReleaseMs) || rateChanged)
                cache.releaseCoefficient = std::exp (-1000.0 / (sampleRate * settings.releaseMs));

            cache.lastReleaseMs = settings.releaseMs;

            // The knee is widened by 0.01 dB, so a kneeDb of 0 still gives a positive divisor in
            // the quadratic.
            const auto knee = settings.kneeDb + 0.01;
            const auto a = inputA * settings.inputGain;
            // In mono the second input is forced to 0 and never reaches a gain computer.
            const auto b = mono ? 0.0 : inputB * settings.inputGain;
            const auto threshold = cleaned (settings.thresholdDb);

            bool slowAttack = false;
            const auto xA = cleaned (level (a));
            const auto yA = gainComputer (xA, threshold, knee, settings.ratio,
                                          channels[0].lastGainComputerOutput, slowAttack);
            // Both reductions are narrowed to float, so the larger one is picked between float
            // values and passed on as that float.
            auto gainReduction = static_cast<float> (xA - yA);
            double yB = 0;

            if (! mono)
            {
                const auto xB = cleaned (level (b));
                yB = gainComputer (xB, threshold, knee, settings.ratio,
                                   channels[1].lastGainComputerOutput, slowAttack);
                const auto reductionB = static_cast<float> (xB - yB);
                gainReduction = reductionB > gainReduction ? reductionB : gainReduction;
            }

            // The slow coefficient doubles the attack time and is computed on each use rather than
            // cached.
            const auto alpha = slowAttack
                                   ? std::exp (-1000.0 / ((settings.attackMs + settings.attackMs) * sampleRate))
                                   : cache.attackCoefficient;

            // Both channels get the same linked reduction and alpha but keep separate detector
            // state. The last output is stored only after the detector, so the next call compares
            // against this sample.
            const auto gainA = applyDetector (channels[0], gainReduction, alpha, cache.releaseCoefficient,
                                              minimumGainDb, settings.ratio);
            outputA = gainA * settings.outputGain * a;
            channels[0].lastGainComputerOutput = yA;

            // Mono clears the second detector but keeps its last gain-computer output and leaves
            // outputB unwritten.
            if (mono)
            {
                channels[1].peakEnvelope = 0;
                channels[1].smoothedEnvelope = 0;
                return;
            }

            const auto gainB = applyDetector (channels[1], gainReduction, alpha, cache.releaseCoefficient,
                                              minimumGainDb, settings.ratio);
            outputB = gainB * settings.outputGain * b;
            channels[1].lastGainComputerOutput = yB;
        }
    };

    class ReferenceSignalPath
    {
    public:
        // The compressor's lowest gain in dB; minus infinity sets no bound.
        explicit ReferenceSignalPath (double minimumGainDbToUse = -std::numeric_limits<double>::infinity())
            : minimumGainDb (minimumGainDbToUse)
        {
        }

        // Call before the first process and on every rate change; it resets every filter, detector
        // and cached coefficient.
        void prepare (double newSampleRate)
        {
            sampleRate = newSampleRate;
            typeA = {};
            typeNHigh = {};
            typeNLow = {};
            compressorA = {};
            compressorN = {};
            cache = {};

            // Type N's 6 kHz, +0.4 dB, bandwidth 1.3 stage feeds a 100 Hz, +1 dB, bandwidth 1
            // stage; Type A is a single 8 kHz, +0.4 dB, bandwidth 1.3 stage. At 8 kHz both the
            // 6000 and 8000 Hz stages are at or above half the rate and become pass-throughs.
            const auto rate = static_cast<float> (newSampleRate);

            for (auto& f : typeNHigh)
                f.design (rate, 6000.0f, 0.4f, 1.3f);
            for (auto& f : typeNLow)
                f.design (rate, 100.0f, 1.0f, 1.0f);
            for (auto& f : typeA)
                f.design (rate, 8000.0f, 0.4f, 1.3f);
        }

        static double cleanInput (double x)
        {
            const auto c = cleaned (x);
            // Non-normal input and any magnitude of 100000 or more become 0 before any later stage
            // sees the sample.
            return std::fabs (c) >= 100000.0 ? 0.0 : c;
        }

        static double outputGain (float output)
        {
            const auto v = static_cast<double> (output);
            // The 0..1 control spans -6 to +6 dB: 0.5 gives exp(0) = 1 exactly, and 1 gives about
            // 2.0.
            return std::exp (((v * 12.0) - 6.0) / 20.0 * lambda());
        }

        static void midSideWidth (double left, double right, double& outLeft, double& outRight,
                                  double midGain, double sideGain)
        {
            // The mid gain applies only when it is not above 1, so it can narrow the mid but never
            // boost it. The caller passes 2(1 - w) and 2w for side w. w = 0.5 gives outLeft = L
            // and outRight = R; w = 0 gives (L + R) / 2 on both; w = 1 gives L - R and R - L.
            auto m = left + right;

            if (! (midGain > 1.0))
                m = m * midGain;

            m = m * 0.5;
            const auto s = (right - left) * (sideGain * 0.5);
            outLeft = m - s;
            outRight = s + m;
        }

        // One block in place; right is null for a mono bus.
        void process (double* left, double* right, std::size_t numSamples, const Parameters& p)
        {
            // The gain is computed before the early return; a disabled path or an empty block
            // leaves the buffers untouched.
            const auto gain = outputGain (p.output);

            if (! p.enable || numSamples == 0)
                return;

            const bool mono = right == nullptr;

            for (std::size_t i = 0; i < numSamples; ++i)
            {
                const auto l = cleanInput (left[i]);
                // A mono bus duplicates the left sample, so the width stage sees identical
                // channels.
                const auto r = mono ? l : cleanInput (right[i]);

                // soloR puts the right input on both sides and soloL the left; with both set, the
                // channels are swapped. Inversion follows soloing.
                auto a = p.soloR ? r : l;
                auto b = p.soloL ? l : r;

                if (p.invertL)
                    a = -a;
                if (p.invertR)
                    b = -b;

                const auto w = static_cast<double> (p.side);
                double widthLeft = 0, widthRight = 0;
                midSideWidth (a, b, widthLeft, widthRight, (1.0 - w) + (1.0 - w), w + w);

                double outL = widthLeft, outR = widthRight;

                // Off the normal path the outputs start from the cleaned inputs, so with neither
                // character enabled the width result is dropped and the input passes through.
                if (! p.normal)
                {
                    outL = l;
                    outR = r;
                    const auto sum = widthRight + widthLeft;
                    const auto difference = widthRight - widthLeft;

                    if (p.typeA)
                    {
                        // sum / 2 ∓ 0.6 × difference rebuilds the width outputs with their side
                        // part scaled by 1.2; Type N's 0.5 weights rebuild them unscaled.
                        const auto fa = typeA[0].process (sum * 0.5 - difference * 0.6);
                        const auto fb = typeA[1].process (sum * 0.5 + difference * 0.6);
                        compressorA.process (cache, fa, fb, outL, outR, sampleRate,
                                             typeACompressorSettings(), minimumGainDb, mono);
                    }

                    // With both characters on, Type A still advances its filters and detector, and
                    // then Type N overwrites both outputs.
                    if (p.typeN)
                    {
                        const auto fa1 = typeNHigh[0].process (sum * 0.5 - difference * 0.5);
                        const auto fb1 = typeNHigh[1].process (sum * 0.5 + difference * 0.5);
                        const auto fa = typeNLow[0].process (fa1);
                        const auto fb = typeNLow[1].process (fb1);
                        compressorN.process (cache, fa, fb, outL, outR, sampleRate,
                                             typeNCompressorSettings(), minimumGainDb, mono);
                    }
                }

                // A mono bus writes only left: the width stage's right output on the normal path,
                // otherwise the compressor's first output or the cleaned input.
                if (mono)
                {
                    left[i] = (p.normal ? widthRight : outL) * gain;
                }
                else
                {
                    left[i] = outL * gain;
                    right[i] = outR * gain;
                }
            }
        }

        // The single-precision entry: widened, processed, narrowed back.
        void process (float* left, float* right, std::size_t numSamples, const Parameters& p)
        {
            // The buffers are copied into doubles, so a disabled path returns each float unchanged
            // after the round trip.
            std::vector<double> l (left, left + numSamples), r;

            if (right != nullptr)
                r.assign (right, right + numSamples);

            process (l.data(), right != nullptr ? r.data() : nullptr, numSamples, p);

            for (std::size_t i = 0; i < numSamples; ++i)
            {
                left[i] = static_cast<float> (l[i]);

                if (right != nullptr)
                    right[i] = static_cast<float> (r[i]);
            }
        }

        // sampleRate stays 0 until prepare; the filters and both compressors carry their state
        // from one block to the next.
        double sampleRate = 0;
        double minimumGainDb;
        std::array<Biquad, 2> typeA, typeNHigh, typeNLow;
        Compressor compressorA, compressorN;
        TimeCoefficientCache cache;
    };

} // namespace vorlith::reference
