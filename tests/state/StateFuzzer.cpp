/*
 * Runs one processor, kept across all fuzz inputs, through a load, a range check and a
 * save-and-reload round trip per input, aborting on any violation so the fuzzer keeps the input.
 * Each run first puts every parameter back to its default so earlier inputs leave no trace.
 */
#include "processor/VorlithAudioProcessor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Arbitrary bytes go to the state loader. Afterwards every parameter must hold a legal value,
// and the state saved from it must restore to exactly the same values without a notification.
namespace
{
    std::vector<float> valuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    class NotificationCounter : public juce::AudioProcessorListener
    {
    public:
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        int count = 0;
    };
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Shared by every input; the loop below resets it before each one.
    static VorlithAudioProcessor processor;

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    // Sizes above INT_MAX are clamped because the loader takes an int.
    processor.setStateInformation (data, static_cast<int> (std::min<std::size_t> (size, INT_MAX)));

    const auto restored = valuesOf (processor);

    for (size_t i = 0; i < restored.size(); ++i)
    {
        const auto value = restored[i];
        // The first eight parameters are switches and must be exactly 0 or 1; the rest are faders
        // and must lie in 0..1, which NaN fails.
        const bool isSwitch = i < 8;

        if (isSwitch ? (value != 0.0f && value != 1.0f) : ! (value >= 0.0f && value <= 1.0f))
            std::abort();
    }

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    NotificationCounter counter;
    processor.addListener (&counter);
    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    processor.removeListener (&counter);

    if (counter.count != 0 || valuesOf (processor) != restored)
        std::abort();

    return 0;
}
