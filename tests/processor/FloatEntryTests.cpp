/*
 * Compares the processor's float processBlock with its double processBlock. Two processors get the
 * same buses, preparation and settings, and the double one receives a widened copy of each float
 * block. Every output sample must then match bit for bit once narrowed to float. Test blocks are
 * seeded noise with NaNs, infinity, a denormal, a large negative value and zero planted in them.
 * Further tests cover cleared input, a disabled processor, and blocks processed before
 * prepareToPlay or after it announces unusual block sizes.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace vorlith_test;

namespace
{
    float floatFromBits (std::uint32_t bits)
    {
        // memcpy reinterprets the bits without undefined behaviour; bitsOf does the reverse.
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    juce::AudioBuffer<float> makeFloatBlock (int numChannels, int numSamples, unsigned seed)
    {
        const auto noise = makeNoise (numChannels, numSamples, seed);
        juce::AudioBuffer<float> block;
        block.makeCopyOf (noise);

        const float awkward[] = { std::numeric_limits<float>::quiet_NaN(), floatFromBits (0x7fa00000u),
                                  std::numeric_limits<float>::infinity(), 1.0e-40f, -2.0e5f, 0.0f };

        // Samples go to channels in turn, at position i*37 modulo the block length, and later
        // writes overwrite earlier ones. In a one-sample stereo block, channel 0 ends with -2.0e5f
        // and channel 1 with 0.0f.
        for (int i = 0; i < static_cast<int> (std::size (awkward)); ++i)
            block.setSample (i % numChannels, (i * 37) % numSamples, awkward[i]);

        return block;
    }

    /** The float entry against the double entry on a widened copy, narrowed afterwards. */
    void expectFloatEntryMatchesDoubleEntry (const Settings& settings, bool mono)
    {
        VorlithAudioProcessor viaFloat, viaDouble;

        if (mono)
        {
            ASSERT_TRUE (useMonoBuses (viaFloat));
            ASSERT_TRUE (useMonoBuses (viaDouble));
        }

        prepare (viaFloat, 48000.0, 512);
        prepare (viaDouble, 48000.0, 512);
        applyTo (viaFloat, settings);
        applyTo (viaDouble, settings);

        const int numChannels = mono ? 1 : 2;
        juce::MidiBuffer midi;
        // The seed is incremented before each use, so blocks use seeds 101 onwards and each
        // differs from the last.
        unsigned seed = 100;

        // Sizes below, at and above the prepared 512, including 1 and 513. Both processors carry
        // their state from block to block, so a divergence in carried state would show in later
        // blocks.
        for (int numSamples : { 100, 512, 1500, 1, 1024, 513, 2000 })
        {
            auto floatBlock = makeFloatBlock (numChannels, numSamples, ++seed);
            juce::AudioBuffer<double> doubleBlock;
            // makeCopyOf converts float to double, and that widening is exact, so both entries see
            // the same values.
            doubleBlock.makeCopyOf (floatBlock);

            viaFloat.processBlock (floatBlock, midi);
            viaDouble.processBlock (doubleBlock, midi);

            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    ASSERT_EQ (bitsOf (floatBlock.getSample (channel, i)),
                               bitsOf (static_cast<float> (doubleBlock.getSample (channel, i))))
                        << "block of " << numSamples << ", channel " << channel << ", sample " << i;
        }
    }
}

TEST (FloatEntry, BitIdenticalToTheDoubleEntryForEveryBlockSize)
{
    auto wide = normalOff (false, false);
    wide.normal = true;
    wide.side = 0.8f;
    wide.invertR = true;
    wide.output = 0.9f;

    auto disabled = normalOff (true, true);
    disabled.enable = false;

    const Settings settingsList[] = { wide, normalOff (true, false), normalOff (false, true),
                                      normalOff (true, true), normalOff (false, false), disabled };

    for (bool mono : { false, true })
        for (const auto& settings : settingsList)
            expectFloatEntryMatchesDoubleEntry (settings, mono);
}

TEST (FloatEntry, ClearedBlocksCountAsSilence)
{
    VorlithAudioProcessor viaFloat, viaDouble;
    prepare (viaFloat, 44100.0, 256);
    prepare (viaDouble, 44100.0, 256);
    applyTo (viaFloat, normalOff (true, true));
    applyTo (viaDouble, normalOff (true, true));
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> floatBlock (2, 700);
    floatBlock.clear();
    juce::AudioBuffer<double> doubleBlock (2, 700);
    doubleBlock.clear();

    viaFloat.processBlock (floatBlock, midi);
    viaDouble.processBlock (doubleBlock, midi);

    // The anti-denormal constant makes even silence come out non-zero.
    EXPECT_NE (floatBlock.getSample (0, 699), 0.0f);

    // The outputs can only agree this way if both entries add the same non-zero constant to
    // silence.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ (floatBlock.getSample (channel, i), static_cast<float> (doubleBlock.getSample (channel, i)));

    *viaFloat.enableParam = false;
    // hasBeenCleared stays true only if nothing takes a write pointer to the block. So the
    // disabled float path must leave a cleared block untouched.
    floatBlock.clear();
    viaFloat.processBlock (floatBlock, midi);
    EXPECT_TRUE (floatBlock.hasBeenCleared());
}

TEST (FloatEntry, WorksBeforePrepareAndAfterHostileAnnouncements)
{
    VorlithAudioProcessor p;
    juce::MidiBuffer midi;
    auto block = makeFloatBlock (2, 3000, 7);
    // The first block runs with no prepareToPlay at all, and the 3000 samples exceed any announced
    // size.
    p.processBlock (block, midi);

    for (int announced : { 0, -5, 1, std::numeric_limits<int>::max() })
    {
        p.prepareToPlay (48000.0, announced);
        auto copy = makeFloatBlock (2, 3000, 8);
        auto expected = copy;
        p.processBlock (copy, midi);

        // Defaults: the cleaned input comes straight through.
        for (int i = 0; i < 3000; ++i)
        {
            const auto in = expected.getSample (0, i);
            // With default settings, a normal sample under 100000 in magnitude passes unchanged.
            // NaN, infinity, the denormal, zero and the -2.0e5 sample all come out as 0.0f.
            EXPECT_EQ (copy.getSample (0, i), std::isnormal (in) && std::abs (in) < 100000.0f ? in : 0.0f);
        }
    }
}
