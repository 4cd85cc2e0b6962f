#include "processor/VorlithAudioProcessor.h"

#include "processor/MidSideWidth.h"
#include "processor/SampleArithmetic.h"
#include "processor/SamplePair.h"
#include "processor/ToneCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace
{
    constexpr int maximumRun = maximumCompressorRun;

    /** The smallest magnitude that rounds to 100000 in single precision (the tie rounds up,
        to the even neighbour).
    */
    constexpr double rejectedInputMagnitude = 0x1.869fffp+16;

    /** Cleaned, and 0 when the cleaned magnitude is 100000 or more: one range test. */
    double cleanInput (double sample) noexcept
    {
        const auto kept = magnitudeWithin (sample, smallestNormalSingleMagnitude, rejectedInputMagnitude) ? sample : 0.0;
        return static_cast<double> (narrowToSingle (kept));
    }

    /** Solo, polarity and width, as one run of samples has them: without branches, so that
        a loop of it vectorises.
    */
    struct ChannelSetup
    {
        explicit ChannelSetup (SampleSwitches switches) noexcept
            : soloL (switches.isOn (SampleSwitches::soloL))
            , soloR (switches.isOn (SampleSwitches::soloR))
            , signL (switches.isOn (SampleSwitches::invertL) ? -1.0 : 1.0)
            , signR (switches.isOn (SampleSwitches::invertR) ? -1.0 : 1.0)
            , width (widthFor (static_cast<double> (switches.width())))
        {
        }

        static FixedWidth widthFor (double w) noexcept
        {
            return { (1.0 - w) + (1.0 - w), w + w };
        }

        void apply (double l, double r, double& wideLeft, double& wideRight) const noexcept
        {
            const auto [leftSide, rightSide] = sidesOf (l, r);
            applyToSides (leftSide, rightSide, wideLeft, wideRight);
        }

        /** What each side takes, samples or whole runs of them: a soloed channel's on both
            sides. Choosing the runs once leaves a run's loop without conditions.
        */
        template <typename Source>
        std::pair<Source, Source> sidesOf (Source left, Source right) const noexcept
        {
            return { soloR ? right : left, soloL ? left : right };
        }

        /** Polarity and width of the samples the sides take. */
        void applyToSides (double l, double r, double& wideLeft, double& wideRight) const noexcept
        {
            // A change of sign by multiplying with -1 is exact, as negation is.
            width.apply (l * signL, r * signR, wideLeft, wideRight);
        }

        bool soloL, soloR;
        double signL, signR;
        FixedWidth width;
    };

    /** Both paths of one character over a run. */
    struct CharacterPaths
    {
        double a[maximumRun];
        double b[maximumRun];
    };

    /** The inputs of the characters' paths over a run: cleaned, soloed, inverted, widened,
        split into the two paths and cleaned again. Nothing carries from one sample to the next,
        so the loop vectorises.
    */
    template <bool typeA, bool typeN, typename SampleType>
    void splitIntoPaths (const SampleType* left, const SampleType* right, int numSamples, const ChannelSetup& setup,
                         CharacterPaths& typeAPaths, CharacterPaths& typeNPaths) noexcept
    {
        // A copy the compiler can keep in registers: the stores below might otherwise alias it.
        const auto localSetup = setup;
        const auto [leftSide, rightSide] = setup.sidesOf (left, right);

        for (int i = 0; i < numSamples; ++i)
        {
            double wideLeft, wideRight;
            localSetup.applyToSides (cleanInput (static_cast<double> (leftSide[i])), cleanInput (static_cast<double> (rightSide[i])),
                                     wideLeft, wideRight);

            const auto sum = wideRight + wideLeft;
            const auto difference = wideRight - wideLeft;

            if constexpr (typeA)
            {
                typeAPaths.a[i] = cleanSample (sum * 0.5 - difference * 0.6);
                typeAPaths.b[i] = cleanSample (sum * 0.5 + difference * 0.6);
            }

            if constexpr (typeN)
            {
                typeNPaths.a[i] = cleanSample (sum * 0.5 - difference * 0.5);
                typeNPaths.b[i] = cleanSample (sum * 0.5 + difference * 0.5);
            }
        }
    }

    /** The filter stage of a run, in place: every filter the characters use, all of them in
        one loop with their history in registers. Each filter works on both paths of its
        character at once, the first path (channel 0's filter) in the first lane. Kept apart
        from the inputs' arithmetic, the loop holds little more than the filters' own serial
        chains, so the processor overlaps many samples of it.
    */
    template <bool typeA, bool typeN, typename Coefficients, typename States>
    void filterPaths (int numSamples, const Coefficients& coefficients, States& states,
                      CharacterPaths& typeAPaths, CharacterPaths& typeNPaths) noexcept
    {
        using Processor = VorlithAudioProcessor;
        using Run = BiquadRun<SamplePair>;

        const auto runOf = [&] (bool used, Processor::PeakFilter filter) {
            const auto f = static_cast<size_t> (filter);
            return used ? Run (coefficients[f].data(), states[f].data()) : Run();
        };

        // Only the filters of the characters that run are copied in and out.
        auto typeAFilter = runOf (typeA, Processor::typeAPeakFilter);
        auto highFilter = runOf (typeN, Processor::typeNHighPeakFilter);
        auto lowFilter = runOf (typeN, Processor::typeNLowPeakFilter);

        for (int i = 0; i < numSamples; ++i)
        {
            if constexpr (typeA)
            {
                const auto paths = typeAFilter.process ({ typeAPaths.a[i], typeAPaths.b[i] });
                typeAPaths.a[i] = paths.first();
                typeAPaths.b[i] = paths.second();
            }

            if constexpr (typeN)
            {
                // The high filters' outputs are clean already.
                const auto paths = lowFilter.process (highFilter.process ({ typeNPaths.a[i], typeNPaths.b[i] }));
                typeNPaths.a[i] = paths.first();
                typeNPaths.b[i] = paths.second();
            }
        }

        const auto storeRun = [&] (const Run& run, Processor::PeakFilter filter) {
            run.store (states[static_cast<size_t> (filter)].data());
        };

        if constexpr (typeA)
            storeRun (typeAFilter, Processor::typeAPeakFilter);

        if constexpr (typeN)
        {
            storeRun (highFilter, Processor::typeNHighPeakFilter);
            storeRun (lowFilter, Processor::typeNLowPeakFilter);
        }
    }

    template <typename SampleType>
    void clearUnusedOutputChannels (juce::AudioBuffer<SampleType>& buffer, int numInputs, int numOutputs)
    {
        const auto end = std::min (numOutputs, buffer.getNumChannels());

        for (int channel = numInputs; channel < end; ++channel)
            buffer.clear (channel, 0, buffer.getNumSamples());
    }

    /** Channel 0 is the left channel; a second one is used only when both the bus and the
        buffer have it, otherwise channel 0 also serves as the right channel.
    */
    template <typename SampleType>
    int countMainChannels (const juce::AudioBuffer<SampleType>& buffer, int numInputs)
    {
        return std::min (buffer.getNumChannels(), numInputs > 1 ? 2 : 1);
    }
}

void VorlithAudioProcessor::prepareToPlay (double sampleRate, int)
{
    resetDspState();

    const auto rate = narrowToSingle (sampleRate);

    struct FilterDesign
    {
        PeakFilter filter;
        const PeakingFilterSettings& settings;
    };

    // Designed in this order: Type N's high and low filters, then Type A's, each channel 0 first.
    const FilterDesign designs[] { { typeNHighPeakFilter, typeNHighPeakSettings },
                                   { typeNLowPeakFilter, typeNLowPeakSettings },
                                   { typeAPeakFilter, typeAPeakSettings } };

    for (const auto& design : designs)
        for (int channel = 0; channel < 2; ++channel)
            computePeakingCoefficients (design.filter, channel, rate, design.settings.frequency,
                                        design.settings.gainDb, design.settings.bandwidth);
}

void VorlithAudioProcessor::resetDspState()
{
    for (auto& filter : filterStates)
        filter.fill ({});

    for (auto& filter : filterCoefficients)
        filter.fill ({});

    compressorStates.fill ({});
    compressorCoefficients = {};
}

void VorlithAudioProcessor::computePeakingCoefficients (PeakFilter filter, int channel, float sampleRate,
                                                        float frequency, float gainDb, float bandwidth)
{
    filterCoefficients[static_cast<size_t> (filter)][static_cast<size_t> (channel)] = designPeakingFilter (sampleRate, frequency, gainDb, bandwidth);
}

double VorlithAudioProcessor::processBiquad (PeakFilter filter, int channel, double x)
{
    const auto f = static_cast<size_t> (filter);
    const auto c = static_cast<size_t> (channel);
    return processDirectFormI (filterCoefficients[f][c], filterStates[f][c], x);
}

void VorlithAudioProcessor::processCompressor (CompressorInstance instance, double inputA, double inputB,
                                               double* outputA, double* outputB, double sampleRate,
                                               double inputGain, double outputGain, double thresholdDb,
                                               double ratio, double attackMs, double releaseMs,
                                               double kneeDb, bool mono)
{
    const auto i = static_cast<size_t> (instance);
    processSoftKneeCompressor (compressorStates[i], compressorCoefficients, compressorTimeMemos[i],
                               compressorMinimumGain, inputA, inputB, outputA, outputB, sampleRate,
                               { inputGain, outputGain, thresholdDb, ratio, attackMs, releaseMs, kneeDb },
                               mono);
}

void VorlithAudioProcessor::applyMidSideWidth (double left, double right, double* outLeft, double* outRight,
                                               double midGain, double sideGain)
{
    applyWidth (left, right, outLeft, outRight, midGain, sideGain);
}

void VorlithAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    const auto numInputs = getTotalNumInputChannels();
    clearUnusedOutputChannels (buffer, numInputs, getTotalNumOutputChannels());

    const auto outputGain = outputGainFor (outputParam->get());
    const auto numMain = countMainChannels (buffer, numInputs);
    const auto numSamples = buffer.getNumSamples();

    if (! enableParam->get() || numSamples <= 0 || numMain == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = numMain > 1 ? buffer.getWritePointer (1) : left;

    processMainChannels (left, right, numSamples, outputGain, numMain == 1);
}

void VorlithAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Worked on the float samples in place: each input widens exactly and each output is
    // narrowed once, as a widened copy processed and narrowed back would be, without a copy.
    const auto numInputs = getTotalNumInputChannels();
    clearUnusedOutputChannels (buffer, numInputs, getTotalNumOutputChannels());

    const auto outputGain = outputGainFor (outputParam->get());
    const auto enabled = enableParam->get();
    const auto numMain = countMainChannels (buffer, numInputs);
    const auto numSamples = buffer.getNumSamples();
    const auto wasCleared = buffer.hasBeenCleared();

    if (numSamples <= 0 || numMain == 0 || (wasCleared && ! enabled))
        return;

    float* channels[2] {};

    for (int channel = 0; channel < numMain; ++channel)
    {
        channels[channel] = buffer.getWritePointer (channel);

        if (wasCleared)
            std::fill (channels[channel], channels[channel] + numSamples, 0.0f);
    }

    if (enabled)
    {
        processMainChannels (channels[0], channels[numMain - 1], numSamples, outputGain, numMain == 1);
        return;
    }

    // Untouched but for the round trip through double, which quiets a signalling NaN.
    for (int channel = 0; channel < numMain; ++channel)
    {
        auto* samples = channels[channel];

        for (int start = 0; start < numSamples; start += maximumRun)
        {
            const auto length = std::min (maximumRun, numSamples - start);
            double widened[maximumRun];
            std::copy (samples + start, samples + start + length, widened);

            for (int i = 0; i < length; ++i)
                samples[start + i] = static_cast<float> (widened[i]);
        }
    }
}

double VorlithAudioProcessor::outputGainFor (float faderValue) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &faderValue, sizeof bits);

    // -6 dB at 0, 0 dB at 0.5, +6 dB at 1; worked out again only when the fader has moved.
    if (! outputGainKnown || bits != outputGainFaderBits)
    {
        cachedOutputGain = decibelsToGain ((static_cast<double> (faderValue) * 12.0) - 6.0);
        outputGainFaderBits = bits;
        outputGainKnown = true;
    }

    return cachedOutputGain;
}

void VorlithAudioProcessor::readSampleSwitches (SampleSwitches* destination, int numSamples)
{
    // One load reads every switch: each keeps its state in its bit of the switch states.
    const auto& states = *switchStates;
    const auto& side = *sideParam;

    for (int i = 0; i < numSamples; ++i)
        destination[i] = SampleSwitches (states.load (std::memory_order_relaxed), side.get());
}

template <typename SampleType>
void VorlithAudioProcessor::processMainChannels (SampleType* left, SampleType* right, int numSamples,
                                                 double outputGain, bool mono)
{
    // Every sample's switches are read first, in sample order; the samples are then worked in
    // runs over which nothing changes, stage by stage.
    const auto sampleRate = getSampleRate();
    SampleSwitches switches[maximumRun];

    for (int start = 0; start < numSamples; start += maximumRun)
    {
        const auto length = std::min (maximumRun, numSamples - start);
        readSampleSwitches (switches, length);

        for (int runStart = 0; runStart < length;)
        {
            auto runEnd = runStart + 1;

            while (runEnd < length && switches[runEnd] == switches[runStart])
                ++runEnd;

            processRun (left + start + runStart, right + start + runStart, runEnd - runStart,
                        switches[runStart], outputGain, mono, sampleRate);
            runStart = runEnd;
        }
    }
}

template <typename SampleType>
void VorlithAudioProcessor::processRun (SampleType* left, SampleType* right, int numSamples, SampleSwitches switches,
                                        double outputGain, bool mono, double sampleRate)
{
    const ChannelSetup setup (switches);

    if (switches.isOn (SampleSwitches::normal))
    {
        if (mono)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                double wideLeft, wideRight;
                const auto input = cleanInput (static_cast<double> (left[i]));
                setup.apply (input, input, wideLeft, wideRight);
                left[i] = static_cast<SampleType> (wideRight * outputGain);
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                double wideLeft, wideRight;
                setup.apply (cleanInput (static_cast<double> (left[i])), cleanInput (static_cast<double> (right[i])),
                             wideLeft, wideRight);
                left[i] = static_cast<SampleType> (wideLeft * outputGain);
                right[i] = static_cast<SampleType> (wideRight * outputGain);
            }
        }

        return;
    }

    const auto typeA = switches.isOn (SampleSwitches::typeA);
    const auto typeN = switches.isOn (SampleSwitches::typeN);

    // Neither character: the cleaned inputs pass, without solo, polarity or width.
    if (! typeA && ! typeN)
    {
        for (int i = 0; i < numSamples; ++i)
            left[i] = static_cast<SampleType> (cleanInput (static_cast<double> (left[i])) * outputGain);

        if (! mono)
            for (int i = 0; i < numSamples; ++i)
                right[i] = static_cast<SampleType> (cleanInput (static_cast<double> (right[i])) * outputGain);

        return;
    }

    CharacterPaths typeAPaths, typeNPaths;

    const auto splitAndFilter = [&] (auto withTypeA, auto withTypeN) {
        constexpr bool a = decltype (withTypeA)::value, n = decltype (withTypeN)::value;
        splitIntoPaths<a, n> (left, right, numSamples, setup, typeAPaths, typeNPaths);
        filterPaths<a, n> (numSamples, filterCoefficients, filterStates, typeAPaths, typeNPaths);
    };

    if (typeA && typeN)
        splitAndFilter (std::true_type(), std::true_type());
    else if (typeA)
        splitAndFilter (std::true_type(), std::false_type());
    else
        splitAndFilter (std::false_type(), std::true_type());

    // With both characters on, Type N's outputs replace Type A's, whose compressor then only
    // needs to advance its state.
    if (typeA)
        processSoftKneeCompressorRun (compressorStates[typeACompressor], compressorCoefficients,
                                      compressorTimeMemos[typeACompressor], compressorMinimumGain, sampleRate,
                                      typeACompressorSettings, { typeAPaths.a, typeAPaths.b, numSamples, mono, ! typeN });

    if (typeN)
        processSoftKneeCompressorRun (compressorStates[typeNCompressor], compressorCoefficients,
                                      compressorTimeMemos[typeNCompressor], compressorMinimumGain, sampleRate,
                                      typeNCompressorSettings, { typeNPaths.a, typeNPaths.b, numSamples, mono, true });

    const auto& outputs = typeN ? typeNPaths : typeAPaths;

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = static_cast<SampleType> (outputs.a[i] * outputGain);

        if (! mono)
            right[i] = static_cast<SampleType> (outputs.b[i] * outputGain);
    }
}
