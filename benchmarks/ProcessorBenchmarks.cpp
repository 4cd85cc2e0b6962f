#include "processor/VorlithAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    enum class Character { normal, typeA, typeN, both };

    void configure (VorlithAudioProcessor& processor, Character character)
    {
        *processor.normalParam = character == Character::normal;
        *processor.typeAParam = character == Character::typeA || character == Character::both;
        *processor.typeNParam = character == Character::typeN || character == Character::both;
    }

    template <typename SampleType>
    juce::AudioBuffer<SampleType> makeProgramme()
    {
        std::mt19937 random (1);
        std::normal_distribution<double> noise (0.0, 0.3);
        juce::AudioBuffer<SampleType> buffer (2, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, static_cast<SampleType> (noise (random)));

        return buffer;
    }

    /** Reports ns per stereo frame and the real-time factor at 48 kHz (Google Benchmark
        prints them with "s" and "/s" suffixes). Each iteration also restores the 512-frame
        input, which costs a few ns per block.
    */
    template <typename SampleType>
    void processBlocks (benchmark::State& state, Character character)
    {
        VorlithAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        configure (processor, character);

        const auto programme = makeProgramme<SampleType>();
        juce::AudioBuffer<SampleType> block (2, blockSize);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            block.makeCopyOf (programme, true);
            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        const auto frames = static_cast<double> (state.iterations()) * blockSize;
        state.counters["ns_per_frame"] = benchmark::Counter (frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    }

    void floatEntry (benchmark::State& state, Character character)    { processBlocks<float> (state, character); }
    void doubleEntry (benchmark::State& state, Character character)   { processBlocks<double> (state, character); }
}

BENCHMARK_CAPTURE (floatEntry,  Normal, Character::normal);
BENCHMARK_CAPTURE (floatEntry,  TypeA,  Character::typeA);
BENCHMARK_CAPTURE (floatEntry,  TypeN,  Character::typeN);
BENCHMARK_CAPTURE (floatEntry,  Both,   Character::both);
BENCHMARK_CAPTURE (doubleEntry, Normal, Character::normal);
BENCHMARK_CAPTURE (doubleEntry, TypeA,  Character::typeA);
BENCHMARK_CAPTURE (doubleEntry, TypeN,  Character::typeN);
BENCHMARK_CAPTURE (doubleEntry, Both,   Character::both);

// The processor needs JUCE's message manager, as in a host.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
