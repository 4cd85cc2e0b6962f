/*
 * Shared helpers for the processor tests: they build settings with Normal off, prepare a processor
 * in the order a host does, switch it to mono buses, make repeatable noise, run one block and
 * compare buffers bit by bit. Settings and applyTo come from the parameters support header and are
 * used together with these helpers.
 */
#pragma once

#include "processor/VorlithAudioProcessor.h"
#include "support/ProcessorParameters.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace vorlith_test
{
    /* Starts from a default Settings and changes only normal, typeA and typeN, so every other
       field keeps its default. */
    inline Settings normalOff (bool typeA, bool typeN)
    {
        Settings s;
        s.normal = false;
        s.typeA = typeA;
        s.typeN = typeN;
        return s;
    }

    /** What a host does before the first block: rate and block size, then prepareToPlay. */
    inline void prepare (VorlithAudioProcessor& p, double sampleRate = 48000.0, int blockSize = 512)
    {
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
    }

    /* Returns the result of setBusesLayout, so the caller can check that the switch was accepted. */
    inline bool useMonoBuses (VorlithAudioProcessor& p)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::mono());
        return p.setBusesLayout (layout);
    }

    /** Programme-like noise around -12 dBFS with occasional loud bursts. */
    inline juce::AudioBuffer<double> makeNoise (int numChannels, int numSamples, unsigned seed)
    {
        /* The generator is seeded, so the same seed gives the same buffer and two processors can
           be fed identical blocks. */
        std::mt19937 random (seed);
        std::normal_distribution<double> noise (0.0, 0.25);
        juce::AudioBuffer<double> buffer (numChannels, numSamples);

        /* Every third run of 300 samples is six times louder: for i from 600 to 899, i / 300 is 2,
           and the same holds for 1500 to 1799 and so on. */
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, noise (random) * ((i / 300) % 3 == 2 ? 6.0 : 1.0));

        return buffer;
    }

    /* The buffer is taken by value, so the caller's block stays as it was and the processed copy
       is returned; the MIDI buffer is empty. */
    inline juce::AudioBuffer<double> process (VorlithAudioProcessor& p, juce::AudioBuffer<double> buffer)
    {
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        return buffer;
    }

    /* Buffers of unequal size differ at once. memcmp compares bits, so +0 and -0 count as
       different, while two NaNs with the same bits count as equal, unlike == on doubles. */
    inline bool sameBits (const juce::AudioBuffer<double>& a, const juce::AudioBuffer<double>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                             sizeof (double) * static_cast<size_t> (a.getNumSamples()))
                != 0)
                return false;

        return true;
    }

    /** The value printed with six significant digits, as figures are usually quoted. */
    inline std::string sixDigits (double value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.6g", value);
        return text;
    }
}
