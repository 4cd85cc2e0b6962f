#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/PeakingFilter.h"
#include "processor/SampleSwitches.h"
#include "processor/SoftKneeCompressor.h"
#include "processor/SwitchParameter.h"

#include <array>
#include <atomic>
#include <memory>
#include <thread>

/** The channel-utility processor: input cleaning, solo and polarity, mid/side width, the
    "Type A" and "Type N" tone characters, output gain, the saved state and the update check.

    Where the members live: VorlithAudioProcessor.cpp holds construction, the host-facing
    properties and the update thread; SignalPath.cpp the audio path and its DSP stages;
    SavedState.cpp the state's writer and reader; UpdateCheck.cpp runUpdateCheck.
*/
class VorlithAudioProcessor : public juce::AudioProcessor
{
public:
    /** The three fixed peaking filters; each has its own copy for channel 0 and channel 1. */
    enum PeakFilter
    {
        typeAPeakFilter,
        typeNHighPeakFilter,
        typeNLowPeakFilter,
        numPeakFilters
    };

    /** The two compressor instances, one per tone character. */
    enum CompressorInstance
    {
        typeACompressor,
        typeNCompressor,
        numCompressors
    };

    VorlithAudioProcessor();
    ~VorlithAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void computePeakingCoefficients (PeakFilter filter, int channel, float sampleRate,
                                     float frequency, float gainDb, float bandwidth);
    double processBiquad (PeakFilter filter, int channel, double x);

    void processCompressor (CompressorInstance instance, double inputA, double inputB,
                            double* outputA, double* outputB, double sampleRate,
                            double inputGain, double outputGain, double thresholdDb,
                            double ratio, double attackMs, double releaseMs, double kneeDb,
                            bool mono);

    void applyMidSideWidth (double left, double right, double* outLeft, double* outRight,
                            double midGain, double sideGain);

    void resetDspState();

    void startUpdateThread();

    /** Blocks until the update check has ended, as the destructor does. Call it only from the
        thread that owns the processor.
    */
    void waitForUpdateCheck();
    void runUpdateCheck();

    //==============================================================================
    juce::AudioParameterBool* enableParam = nullptr;
    juce::AudioParameterBool* normalParam = nullptr;
    juce::AudioParameterBool* typeAParam = nullptr;
    juce::AudioParameterBool* typeNParam = nullptr;
    juce::AudioParameterBool* soloLParam = nullptr;
    juce::AudioParameterBool* soloRParam = nullptr;
    juce::AudioParameterBool* invertLParam = nullptr;
    juce::AudioParameterBool* invertRParam = nullptr;
    juce::AudioParameterFloat* sideParam = nullptr;
    juce::AudioParameterFloat* outputParam = nullptr;

    /** Set once by the update check when the maker's site reports a newer version. */
    std::atomic<bool> updateAvailable { false };

protected:
    /** The first pass over a block: the switch values of the next numSamples samples, read
        in sample order. Virtual so that a test can script values that change from one sample
        to the next.
    */
    virtual void readSampleSwitches (SampleSwitches* destination, int numSamples);

private:
    /** Works on either entry's samples in place; all arithmetic is in double. */
    template <typename SampleType>
    void processMainChannels (SampleType* left, SampleType* right, int numSamples, double outputGain,
                              bool mono);
    template <typename SampleType>
    void processRun (SampleType* left, SampleType* right, int numSamples, SampleSwitches switches,
                     double outputGain, bool mono, double sampleRate);
    double outputGainFor (float faderValue) noexcept;

    std::atomic<bool> updateThreadStarted { false };
    std::thread updateCheckThread;

    // The switches read for every sample, kept up to date by the switch parameters themselves.
    std::shared_ptr<SwitchStates> switchStates = std::make_shared<SwitchStates> (0u);

    std::array<std::array<BiquadCoefficients, 2>, numPeakFilters> filterCoefficients;
    std::array<std::array<BiquadState, 2>, numPeakFilters> filterStates;
    std::array<CompressorState, numCompressors> compressorStates;
    CompressorCoefficientCache compressorCoefficients;
    double compressorMinimumGain;
    std::array<CompressorTimeMemos, numCompressors> compressorTimeMemos;

    std::uint32_t outputGainFaderBits = 0;
    double cachedOutputGain = 1.0;
    bool outputGainKnown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlithAudioProcessor)
};
