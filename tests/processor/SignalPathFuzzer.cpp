/*
 * Each fuzz input drives a pair of processors that live for the whole run. The bytes first choose
 * the layout, the rate and an announced block size, applied to both processors, then up to eight
 * blocks, each with its own switch byte, side and output bytes, length and sample kind. ByteReader
 * hands out the bytes in order and gives zeros once they run out, so any input, even an empty one,
 * yields a full setup. The float block is copied into a double block before either is processed.
 */
#include "processor/VorlithAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

// Arbitrary bytes as layout, rate, announced block size, parameter changes and blocks of raw
// sample bits (NaN, infinities, subnormals and huge values included) or of noise whose level
// the bytes choose from -120 dB to +120 dB, fed to the float entry
// of one processor and the double entry of another. Any difference between the two, or an
// output that is not finite and moderate while the path is enabled, aborts.
namespace
{
    // Reads the input front to back; no byte is read twice, and reads past the end return 0.
    class ByteReader
    {
    public:
        ByteReader (const std::uint8_t* d, size_t n)
            : data (d)
            , size (n)
        {}

        bool exhausted() const { return position >= size; }

        std::uint8_t byte() { return exhausted() ? 0 : data[position++]; }

        // Two bytes, low byte first, give 0 to 65535, reduced modulo limit; limit must be
        // positive. For example, bytes 0x10 and 0x01 give 272, and number (3000) returns 272.
        int number (int limit)
        {
            const auto value = static_cast<int> (byte()) | (static_cast<int> (byte()) << 8);
            return value % limit;
        }

        // Four bytes, high byte first, become the raw bits of a float, so any bit pattern, NaN,
        // infinity or subnormal, can reach the processor.
        float sample()
        {
            std::uint32_t bits = 0;

            for (int i = 0; i < 4; ++i)
                bits = (bits << 8) | byte();

            float value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

    private:
        const std::uint8_t* data;
        size_t size;
        size_t position = 0;
    };

    struct Twins
    {
        // Declared before the processors, so JUCE is initialised before they are built and shut
        // down only after they are destroyed.
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        VorlithAudioProcessor viaFloat, viaDouble;
    };

    // Built on the first input and reused for every later one, so each input starts from whatever
    // state the earlier inputs left in both processors.
    Twins& twins()
    {
        static Twins instance;
        return instance;
    }

    void useLayout (VorlithAudioProcessor& processor, bool mono)
    {
        const auto set = mono ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);

        // A refused layout aborts the run; the layout tests expect matching mono and stereo pairs
        // to be accepted.
        if (! processor.setBusesLayout (layout))
            std::abort();
    }

    void applyParameters (VorlithAudioProcessor& processor, std::uint8_t switches,
                          float side, float output)
    {
        // Bit i of the switch byte sets the i-th parameter in this list. Bit 0 is enable, which
        // the main loop also reads to decide whether the output bound applies.
        juce::AudioParameterBool* const switchParams[] = {
            processor.enableParam,
            processor.normalParam,
            processor.typeAParam,
            processor.typeNParam,
            processor.soloLParam,
            processor.soloRParam,
            processor.invertLParam,
            processor.invertRParam,
        };

        for (int i = 0; i < 8; ++i)
            switchParams[i]->setValueNotifyingHost ((switches >> i) & 1 ? 1.0f : 0.0f);

        // side and output arrive as byte / 255, from 0 to 1.
        processor.sideParam->setValueNotifyingHost (side);
        processor.outputParam->setValueNotifyingHost (output);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    auto& t = twins();
    ByteReader in (data, size);

    const bool mono = (in.byte() & 1) != 0;
    const double rates[] = { 44100.0, 48000.0, 96000.0, 8000.0, 192000.0 };
    // byte % 5 picks one of the five rates; an empty input picks 44100.
    const auto rate = rates[in.byte() % 5];
    // number (4096) - 16 spans -16 to 4079, so the processors are also prepared with zero and
    // negative announced sizes, and the blocks below may be longer than announced.
    const auto announced = in.number (4096) - 16;

    for (auto* processor : { &t.viaFloat, &t.viaDouble })
    {
        useLayout (*processor, mono);
        processor->setRateAndBufferSizeDetails (rate, announced);
        processor->prepareToPlay (rate, announced);
    }

    const int numChannels = mono ? 1 : 2;
    juce::MidiBuffer midi;

    for (int blocks = 0; blocks < 8 && ! in.exhausted(); ++blocks)
    {
        const auto switches = in.byte();
        const auto side = static_cast<float> (in.byte()) / 255.0f;
        const auto output = static_cast<float> (in.byte()) / 255.0f;
        applyParameters (t.viaFloat, switches, side, output);
        applyParameters (t.viaDouble, switches, side, output);

        // 0 to 2999 samples, chosen independently of the announced size.
        const auto numSamples = in.number (3000);
        juce::AudioBuffer<float> floatBlock (numChannels, numSamples);

        const auto kind = in.byte();

        // An even kind byte takes raw sample bits from the input; an odd one seeds the noise
        // generator with the kind byte itself.
        if ((kind & 1) == 0)
        {
            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    floatBlock.setSample (channel, i, in.sample());
        }
        else
        {
            std::mt19937 random (kind);
            // The standard deviation is 10 to the power of byte / 255 × 12 - 6: byte 0 gives 1e-6
            // (-120 dB) and byte 255 gives 1e6 (+120 dB).
            std::normal_distribution<float> noise (0.0f, std::pow (10.0f, static_cast<float> (in.byte()) / 255.0f * 12.0f - 6.0f));

            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    floatBlock.setSample (channel, i, noise (random));
        }

        juce::AudioBuffer<double> doubleBlock;
        // Copied before processing, so both entries start from identical values, with each float
        // widened exactly.
        doubleBlock.makeCopyOf (floatBlock);

        t.viaFloat.processBlock (floatBlock, midi);
        t.viaDouble.processBlock (doubleBlock, midi);

        const bool enabled = (switches & 1) != 0;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto narrowed = static_cast<float> (doubleBlock.getSample (channel, i));
                const auto viaFloat = floatBlock.getSample (channel, i);

                // The double result narrowed to float must equal the float result bit for bit, NaN
                // bits included.
                if (std::memcmp (&narrowed, &viaFloat, sizeof (float)) != 0)
                    std::abort();

                // Written as ! (x < 1e8) so that a NaN output also aborts. The bound applies only
                // while enable is on, because a disabled path hands its input back unchanged.
                if (enabled && ! (std::abs (doubleBlock.getSample (channel, i)) < 1.0e8))
                    std::abort();
            }
        }
    }

    return 0;
}
