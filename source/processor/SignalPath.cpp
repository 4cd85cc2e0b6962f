#include "processor/VorlithAudioProcessor.h"

#include "processor/MidSideWidth.h"
#include "processor/SampleArithmetic.h"
#include "processor/ToneCharacters.h"

#include <algorithm>

namespace
{
    // Bounds of the widened block: enough for any block a host announces, small enough that
    // a hostile announcement cannot exhaust memory. Longer blocks are processed in pieces.
    constexpr int minimumWidenedSamples = 256;
    constexpr int maximumWidenedSamples = 65536;

    double cleanInput (double sample) noexcept
    {
        const auto cleaned = cleanSample (sample);
        return std::abs (cleaned) >= 100000.0 ? 0.0 : cleaned;
    }

    /** -6 dB at 0, 0 dB at 0.5, +6 dB at 1. */
    double outputGainOf (const juce::AudioParameterFloat& parameter) noexcept
    {
        return decibelsToGain ((static_cast<double> (parameter.get()) * 12.0) - 6.0);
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

void VorlithAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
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
                                   { typeNLowPeakFilter,  typeNLowPeakSettings },
                                   { typeAPeakFilter,     typeAPeakSettings } };

    for (const auto& design : designs)
        for (int channel = 0; channel < 2; ++channel)
            computePeakingCoefficients (design.filter, channel, rate, design.settings.frequency,
                                        design.settings.gainDb, design.settings.bandwidth);

    prepareWidenedBlock (samplesPerBlock);
}

void VorlithAudioProcessor::prepareWidenedBlock (int samplesPerBlock)
{
    widenedBlockSamples = std::clamp (samplesPerBlock, minimumWidenedSamples, maximumWidenedSamples);
    widenedBlock.assign (static_cast<size_t> (2 * widenedBlockSamples), 0.0);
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
    filterCoefficients[static_cast<size_t> (filter)][static_cast<size_t> (channel)]
        = designPeakingFilter (sampleRate, frequency, gainDb, bandwidth);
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
    processSoftKneeCompressor (compressorStates[static_cast<size_t> (instance)], compressorCoefficients,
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

    const auto outputGain = outputGainOf (*outputParam);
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
    // Widened, processed and narrowed in pieces of the prepared size, so no block allocates;
    // the per-block parameters are read once, which makes the pieces one pass.
    const auto numInputs = getTotalNumInputChannels();
    clearUnusedOutputChannels (buffer, numInputs, getTotalNumOutputChannels());

    const auto outputGain = outputGainOf (*outputParam);
    const auto enabled = enableParam->get();
    const auto numMain = countMainChannels (buffer, numInputs);
    const auto numSamples = buffer.getNumSamples();
    const auto wasCleared = buffer.hasBeenCleared();

    if (numSamples <= 0 || numMain == 0 || (wasCleared && ! enabled))
        return;

    double* const widened[] = { widenedBlock.data(), widenedBlock.data() + widenedBlockSamples };

    for (int start = 0; start < numSamples; start += widenedBlockSamples)
    {
        const auto length = std::min (widenedBlockSamples, numSamples - start);

        for (int channel = 0; channel < numMain; ++channel)
        {
            if (wasCleared)
            {
                std::fill (widened[channel], widened[channel] + length, 0.0);
            }
            else
            {
                const auto* source = buffer.getReadPointer (channel, start);
                std::copy (source, source + length, widened[channel]);
            }
        }

        if (enabled)
            processMainChannels (widened[0], widened[numMain - 1], length, outputGain, numMain == 1);

        for (int channel = 0; channel < numMain; ++channel)
        {
            auto* destination = buffer.getWritePointer (channel, start);

            for (int i = 0; i < length; ++i)
                destination[i] = static_cast<float> (widened[channel][i]);
        }
    }
}

void VorlithAudioProcessor::processMainChannels (double* left, double* right, int numSamples,
                                                 double outputGain, bool mono)
{
    const auto sampleRate = getSampleRate();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto normal = normalParam->get();
        const auto typeA = typeAParam->get();
        const auto typeN = typeNParam->get();
        const auto soloL = soloLParam->get();
        const auto soloR = soloRParam->get();
        const auto invertL = invertLParam->get();
        const auto invertR = invertRParam->get();
        const auto width = static_cast<double> (sideParam->get());

        const auto l = cleanInput (left[i]);
        const auto r = cleanInput (right[i]);

        auto a = soloR ? r : l;
        auto b = soloL ? l : r;

        if (invertL)
            a = -a;

        if (invertR)
            b = -b;

        double wideLeft = 0.0, wideRight = 0.0;
        applyMidSideWidth (a, b, &wideLeft, &wideRight, (1.0 - width) + (1.0 - width), width + width);

        auto outLeft = l;
        auto outRight = r;

        if (normal)
        {
            outLeft = wideLeft;
            outRight = wideRight;
        }
        else
        {
            const auto sum = wideRight + wideLeft;
            const auto difference = wideRight - wideLeft;

            if (typeA)
            {
                const auto pathA = processBiquad (typeAPeakFilter, 0, sum * 0.5 - difference * 0.6);
                const auto pathB = processBiquad (typeAPeakFilter, 1, sum * 0.5 + difference * 0.6);
                const auto& s = typeACompressorSettings;
                processCompressor (typeACompressor, pathA, pathB, &outLeft, &outRight, sampleRate,
                                   s.inputGain, s.outputGain, s.thresholdDb, s.ratio, s.attackMs,
                                   s.releaseMs, s.kneeDb, mono);
            }

            if (typeN)
            {
                const auto highA = processBiquad (typeNHighPeakFilter, 0, sum * 0.5 - difference * 0.5);
                const auto highB = processBiquad (typeNHighPeakFilter, 1, sum * 0.5 + difference * 0.5);
                const auto pathA = processBiquad (typeNLowPeakFilter, 0, highA);
                const auto pathB = processBiquad (typeNLowPeakFilter, 1, highB);
                const auto& s = typeNCompressorSettings;
                processCompressor (typeNCompressor, pathA, pathB, &outLeft, &outRight, sampleRate,
                                   s.inputGain, s.outputGain, s.thresholdDb, s.ratio, s.attackMs,
                                   s.releaseMs, s.kneeDb, mono);
            }
        }

        if (mono)
        {
            left[i] = (normal ? wideRight : outLeft) * outputGain;
        }
        else
        {
            left[i] = outLeft * outputGain;
            right[i] = outRight * outputGain;
        }
    }
}
