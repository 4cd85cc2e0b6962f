/*
 * Drives whole processors through the double processBlock and checks the signal path: output gain,
 * solo, polarity and width routing, input cleaning, behaviour when disabled or handed empty or
 * odd-shaped buffers, and how Type A and Type N keep or freeze their state as the switches change.
 * The local Processor wrapper prepares at the prepare defaults of 48000 Hz and 512 samples,
 * optionally on mono buses, and then applies Settings. Most tests compare outputs bit for bit with
 * a second processor that took another route, or with exact expected values.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorlith_test;

namespace
{
    // One channel per listed value, each held constant for numSamples.
    juce::AudioBuffer<double> constantBlock (std::initializer_list<double> channelValues, int numSamples)
    {
        juce::AudioBuffer<double> buffer (static_cast<int> (channelValues.size()), numSamples);
        int channel = 0;

        for (auto value : channelValues)
        {
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, value);

            ++channel;
        }

        return buffer;
    }

    struct Processor
    {
        // The bus layout is changed before prepare, and the settings are applied after it.
        // EXPECT_TRUE records a refused layout but lets construction go on.
        explicit Processor (const Settings& settings = {}, bool mono = false)
        {
            if (mono)
            {
                EXPECT_TRUE (useMonoBuses (processor));
            }

            prepare (processor);
            applyTo (processor, settings);
        }

        juce::AudioBuffer<double> run (const juce::AudioBuffer<double>& input)
        {
            return process (processor, input);
        }

        VorlithAudioProcessor processor;
    };
}

TEST (SignalPath, OutputGainEndsAndCentre)
{
    // Output values 0, 0.5 and 1 give the -6 dB, 0 dB and +6 dB gains, the same numbers
    // decibelsToGain gives.
    const std::pair<float, double> rows[] = {
        { 0.0f, 0.5011872288195681 },
        { 0.5f, 1.0 },
        { 1.0f, 1.995262334108695 },
    };

    for (const auto& [value, gain] : rows)
    {
        Settings settings;
        settings.output = value;
        Processor p (settings);
        // ASSERT first, so an output value that did not land exactly stops the row before the gain
        // is checked.
        ASSERT_EQ (p.processor.outputParam->get(), value);

        const auto out = p.run (constantBlock ({ 0.5, -0.25 }, 4));

        EXPECT_EQ (out.getSample (0, 3), 0.5 * gain);
        EXPECT_EQ (out.getSample (1, 3), -0.25 * gain);
    }
}

namespace
{
    struct RoutingRow
    {
        const char* what;
        bool normal, soloL, soloR, invertL, invertR;
        float side;
        double left, right; // outputs for the inputs 0.5 (left) and -0.25 (right)
    };

    // The width rows fit this: below 0.5 each side takes a share of the other, so at 0.25 left =
    // 0.75 × 0.5 + 0.25 × (-0.25) = 0.3125; above 0.5 the other side is subtracted, so at 0.625
    // left = 0.5 - 0.25 × (-0.25) = 0.5625. Solo comes before width (solo R at width 1 gives 0),
    // and polarity comes after solo (solo L with invert L gives -0.5 and 0.5). With normal off,
    // the rows leave the block unchanged.
    const RoutingRow routingRows[] = {
        { "defaults", true, false, false, false, false, 0.5f, 0.5, -0.25 },
        { "width 0: mono sum", true, false, false, false, false, 0.0f, 0.125, 0.125 },
        { "width 0.25", true, false, false, false, false, 0.25f, 0.3125, -0.0625 },
        { "width 0.625", true, false, false, false, false, 0.625f, 0.5625, -0.375 },
        { "width 1: L-R and R-L", true, false, false, false, false, 1.0f, 0.75, -0.75 },
        { "solo L", true, true, false, false, false, 0.5f, 0.5, 0.5 },
        { "solo L at width 0", true, true, false, false, false, 0.0f, 0.5, 0.5 },
        { "solo R", true, false, true, false, false, 0.5f, -0.25, -0.25 },
        { "solo R at width 1", true, false, true, false, false, 1.0f, 0.0, 0.0 },
        { "both solos swap", true, true, true, false, false, 0.5f, -0.25, 0.5 },
        { "invert L", true, false, false, true, false, 0.5f, -0.5, -0.25 },
        { "invert R", true, false, false, false, true, 0.5f, 0.5, 0.25 },
        { "invert both", true, false, false, true, true, 0.5f, -0.5, 0.25 },
        { "solo L with invert L", true, true, false, true, false, 0.5f, -0.5, 0.5 },
        { "swap with invert R", true, true, true, false, true, 0.5f, -0.25, -0.5 },
        { "no character: untouched", false, true, false, false, true, 1.0f, 0.5, -0.25 },
        { "no character, swap", false, true, true, true, true, 0.0f, 0.5, -0.25 },
    };
}

TEST (SignalPath, SoloPolarityAndWidth)
{
    for (const auto& row : routingRows)
    {
        Settings settings;
        settings.normal = row.normal;
        settings.soloL = row.soloL;
        settings.soloR = row.soloR;
        settings.invertL = row.invertL;
        settings.invertR = row.invertR;
        settings.side = row.side;
        Processor p (settings);
        SCOPED_TRACE (row.what);
        // ASSERT, so a side value the 0.001 interval moved stops the row instead of producing
        // misleading routing failures.
        ASSERT_EQ (p.processor.sideParam->get(), row.side);

        const auto out = p.run (constantBlock ({ 0.5, -0.25 }, 3));

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (out.getSample (0, i), row.left);
            EXPECT_EQ (out.getSample (1, i), row.right);
        }
    }
}

TEST (SignalPath, InputsAreCleanedBeforeAnythingElse)
{
    const auto infinity = std::numeric_limits<double>::infinity();
    // NaN, infinities, single subnormals, values beyond single range and magnitudes of 100000 or
    // more all become 0. 99999 is kept. 1 + 2^-30 is less than half a float step above 1, so it
    // narrows to 1.
    const std::pair<double, double> rows[] = {
        { std::nan (""), 0.0 },
        { infinity, 0.0 },
        { -infinity, 0.0 },
        { 1.0e-40, 0.0 },
        { -1.0e-300, 0.0 },
        { 1.0e39, 0.0 },
        { 100000.0, 0.0 },
        { -100000.0, 0.0 },
        { 99999.999, 0.0 }, // narrows to 100000
        { 99999.0, 99999.0 },
        { -99999.0, -99999.0 },
        { 0.1, static_cast<double> (0.1f) },
        { 1.0 + 0x1.0p-30, 1.0 },
    };

    // Runs with normal both on and off, so cleaning is checked on either route.
    for (bool normal : { true, false })
    {
        Settings settings;
        settings.normal = normal;
        Processor p (settings);

        for (const auto& [input, expected] : rows)
        {
            const auto out = p.run (constantBlock ({ input, input }, 2));

            EXPECT_EQ (out.getSample (0, 1), expected) << input;
            EXPECT_EQ (out.getSample (1, 1), expected) << input;
            // A cleared sample must be +0, not -0.
            EXPECT_FALSE (std::signbit (out.getSample (0, 1)) && expected == 0.0) << input;
        }
    }
}

TEST (SignalPath, BadInputsDriveTheCharactersAsSilence)
{
    const auto noise = makeNoise (2, 64, 3);
    auto withBadSamples = noise;
    auto withZeros = noise;
    // 2.0e5 is beyond the 100000 limit shown above, and 1.0e-41 is subnormal in single precision.
    const double bad[] = { std::nan (""), std::numeric_limits<double>::infinity(), 1.0e-41, 2.0e5 };

    for (int i = 0; i < 4; ++i)
    {
        // Bad value i goes to channel i % 2 at sample 10i + 5: samples 5 and 25 on the left, 15
        // and 35 on the right. The second buffer gets 0.0 in the same places.
        withBadSamples.setSample (i % 2, 10 * i + 5, bad[i]);
        withZeros.setSample (i % 2, 10 * i + 5, 0.0);
    }

    Processor a (normalOff (true, true)), b (normalOff (true, true));
    EXPECT_TRUE (sameBits (a.run (withBadSamples), b.run (withZeros)));
    // The following clean block must match too, so a bad sample leaves the character state just as
    // a zero would.
    EXPECT_TRUE (sameBits (a.run (noise), b.run (noise)));
}

TEST (SignalPath, EnableOffLeavesTheBlockAndTheStateAlone)
{
    auto block = makeNoise (2, 128, 5);
    block.setSample (0, 3, std::nan (""));
    block.setSample (1, 4, 1.0e-40);
    const auto next = makeNoise (2, 128, 6);

    auto off = normalOff (true, true);
    off.enable = false;
    // An output of 1.0 would give about +6 dB if it were applied; the bit-equal check below shows
    // it is not.
    off.output = 1.0f;
    Processor paused (off), reference (normalOff (true, true));

    // Every bit comes back untouched, the NaN and the subnormal included.
    EXPECT_TRUE (sameBits (paused.run (block), block));

    paused.processor.enableParam->setValueNotifyingHost (1.0f);
    paused.processor.outputParam->setValueNotifyingHost (0.5f);
    // Once enabled, the paused processor matches one that never saw the disabled block, so that
    // block moved no state.
    EXPECT_TRUE (sameBits (paused.run (next), reference.run (next)));
}

TEST (SignalPath, ZeroLengthBlocksChangeNothing)
{
    Processor idle (normalOff (true, true)), reference (normalOff (true, true));
    const auto block = makeNoise (2, 256, 9);

    juce::MidiBuffer midi;
    juce::AudioBuffer<double> emptyDouble (2, 0);
    juce::AudioBuffer<float> emptyFloat (2, 0);
    // Both the double and the float entry are called with zero samples; afterwards the processor
    // must behave like one that was never called.
    idle.processor.processBlock (emptyDouble, midi);
    idle.processor.processBlock (emptyFloat, midi);

    EXPECT_TRUE (sameBits (idle.run (block), reference.run (block)));
}

TEST (SignalPath, CharacterStateFreezesWhileItDoesNotRun)
{
    const auto first = makeNoise (2, 700, 11);
    const auto between = makeNoise (2, 300, 12);
    const auto last = makeNoise (2, 700, 13);

    struct Pause
    {
        const char* what;
        Settings settings;
    };

    auto normalWithBoth = normalOff (true, true);
    normalWithBoth.normal = true;
    auto disabled = normalOff (true, true);
    disabled.enable = false;

    const Pause pauses[] = {
        { "Normal on over both characters", normalWithBoth },
        { "both characters off", normalOff (false, false) },
        { "Enable off", disabled },
    };

    for (const auto& pause : pauses)
    {
        SCOPED_TRACE (pause.what);
        // Both processors run the same first block. Only paused then runs the middle block under
        // other settings, and both run the last block with both characters on; equal last outputs
        // mean the character state was frozen during the pause.
        Processor paused (normalOff (true, true)), continuous (normalOff (true, true));

        EXPECT_TRUE (sameBits (paused.run (first), continuous.run (first)));

        applyTo (paused.processor, pause.settings);
        const auto during = paused.run (between);

        // With Normal on and the path enabled, the characters are not heard: the output equals
        // that of a processor with default Settings.
        if (pause.settings.normal && pause.settings.enable)
        {
            Processor normalOnly;
            EXPECT_TRUE (sameBits (during, normalOnly.run (between)));
        }

        applyTo (paused.processor, normalOff (true, true));
        EXPECT_TRUE (sameBits (paused.run (last), continuous.run (last)));
    }
}

TEST (SignalPath, EachCharacterFreezesWhileTheOtherRuns)
{
    const auto first = makeNoise (2, 500, 21);
    const auto between = makeNoise (2, 500, 22);
    const auto last = makeNoise (2, 500, 23);

    Processor switching (normalOff (true, false)), typeAOnly (normalOff (true, false));
    Processor typeNOnly (normalOff (false, true));

    // After this block both processors carry the same Type A state.
    switching.run (first);
    typeAOnly.run (first);

    // Type N runs from its reset state, exactly as in a processor that never ran Type A.
    applyTo (switching.processor, normalOff (false, true));
    EXPECT_TRUE (sameBits (switching.run (between), typeNOnly.run (between)));

    applyTo (switching.processor, normalOff (true, false));
    // Type A resumes from where it stopped before the Type N block.
    EXPECT_TRUE (sameBits (switching.run (last), typeAOnly.run (last)));
}

TEST (SignalPath, WithBothCharactersTypeNIsHeardAndTypeAStillRuns)
{
    const auto first = makeNoise (2, 1000, 31);
    const auto last = makeNoise (2, 1000, 32);

    Processor both (normalOff (true, true)), typeNOnly (normalOff (false, true));
    Processor typeAOnly (normalOff (true, false));

    const auto heard = both.run (first);
    // With both characters on, the output heard is Type N's.
    EXPECT_TRUE (sameBits (heard, typeNOnly.run (first)));
    EXPECT_FALSE (sameBits (heard, first));
    typeAOnly.run (first);

    applyTo (both.processor, normalOff (true, false));
    // Type A kept running under Type N, so with Type A alone the output matches a processor that
    // ran Type A on the first block too.
    EXPECT_TRUE (sameBits (both.run (last), typeAOnly.run (last)));
}

TEST (SignalPath, CharactersTreatIdenticalChannelsIdentically)
{
    for (const auto& settings : { normalOff (true, false), normalOff (false, true) })
    {
        auto noise = makeNoise (2, 2000, 41);
        // Copies channel 0 over channel 1, so both channels carry the same samples.
        noise.copyFrom (1, 0, noise, 0, 0, noise.getNumSamples());

        Processor p (settings);
        const auto out = p.run (noise);

        EXPECT_EQ (std::memcmp (out.getReadPointer (0), out.getReadPointer (1),
                                sizeof (double) * static_cast<size_t> (out.getNumSamples())),
                   0);
        // Sample 1000 must differ from the narrowed input, so the character actually changed the
        // signal.
        EXPECT_NE (out.getSample (0, 1000), static_cast<double> (static_cast<float> (noise.getSample (0, 1000))));
    }
}

TEST (SignalPath, MonoBusNormalReceivesTheRightWidthOutput)
{
    struct MonoRow
    {
        bool invertL, invertR;
        float side;
        double factor;
    };

    // The rows fit the mono input feeding both sides, with the right side written out. With invert
    // L the sides are -0.5 and 0.5, and at width 1 the right is 0.5 - (-0.5) = 1.0, the factor 2.
    // At width 0.625 with invert R the right is -0.5 - 0.25 × 0.5 = -0.625, the factor -1.25.
    const MonoRow rows[] = {
        { false, false, 0.25f, 1.0 },
        { false, false, 0.5f, 1.0 },
        { false, false, 0.625f, 0.75 },
        { false, false, 1.0f, 0.0 },
        { true, false, 0.25f, 0.5 },
        { true, false, 1.0f, 2.0 },
        { false, true, 0.25f, -0.5 },
        { false, true, 0.625f, -1.25 },
    };

    for (const auto& row : rows)
    {
        Settings settings;
        settings.invertL = row.invertL;
        settings.invertR = row.invertR;
        settings.side = row.side;
        Processor p (settings, true);
        ASSERT_EQ (p.processor.sideParam->get(), row.side);

        const auto out = p.run (constantBlock ({ 0.5 }, 3));
        EXPECT_EQ (out.getSample (0, 2), 0.5 * row.factor) << row.side << row.invertL << row.invertR;
    }
}

TEST (SignalPath, MonoBusCharactersReceiveTheFirstCompressorOutput)
{
    // All four on and off combinations of the two characters.
    auto settingsList = { normalOff (true, false), normalOff (false, true), normalOff (true, true),
                          normalOff (false, false) };

    for (const auto& settings : settingsList)
    {
        auto noise = makeNoise (1, 3000, 51);
        juce::AudioBuffer<double> stereoNoise (2, noise.getNumSamples());
        stereoNoise.copyFrom (0, 0, noise, 0, 0, noise.getNumSamples());
        stereoNoise.copyFrom (1, 0, noise, 0, 0, noise.getNumSamples());

        Processor mono (settings, true), stereo (settings);
        ASSERT_EQ (mono.processor.getTotalNumInputChannels(), 1);

        const auto monoOut = mono.run (noise);
        const auto stereoOut = stereo.run (stereoNoise);

        // Only the first channel is compared: a mono bus must equal the left output of a stereo
        // processor fed the same signal on both channels.
        EXPECT_EQ (std::memcmp (monoOut.getReadPointer (0), stereoOut.getReadPointer (0),
                                sizeof (double) * static_cast<size_t> (noise.getNumSamples())),
                   0);
    }
}

TEST (SignalPath, BuffersNarrowerThanTheBusAreProcessedAsMono)
{
    Processor stereo (normalOff (true, true)), mono (normalOff (true, true), true);
    const auto noise = makeNoise (1, 600, 61);

    // A stereo processor handed a single channel must stay inside it.
    EXPECT_TRUE (sameBits (stereo.run (noise), mono.run (noise)));

    juce::AudioBuffer<double> none (0, 64);
    juce::MidiBuffer midi;
    // A buffer with no channels need only return; nothing is checked.
    stereo.processor.processBlock (none, midi);
}

namespace
{
    // The plug-in itself accepts only matching layouts; this lets a test ask for mono in,
    // stereo out.
    struct AnyLayoutProcessor : public VorlithAudioProcessor
    {
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };
}

TEST (SignalPath, ChannelsBeyondTheInputsAreCleared)
{
    AnyLayoutProcessor p;
    // Mono in and stereo out, which only the override above allows.
    ASSERT_TRUE (p.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono()));
    ASSERT_EQ (p.getTotalNumInputChannels(), 1);
    ASSERT_EQ (p.getTotalNumOutputChannels(), 2);
    prepare (p);

    // Channel 1 holds 0.75 but has no input channel behind it.
    const auto out = process (p, constantBlock ({ 0.5, 0.75 }, 8));

    juce::AudioBuffer<float> floatBlock (2, 8);
    floatBlock.clear();
    floatBlock.setSample (0, 0, 0.25f);
    floatBlock.setSample (1, 0, 0.75f);
    juce::MidiBuffer midi;
    p.processBlock (floatBlock, midi);

    for (int i = 0; i < 8; ++i)
    {
        // Channel 0 passes 0.5 unchanged under default Settings; channel 1, which has no input, is
        // zeroed by both the double and the float call.
        EXPECT_EQ (out.getSample (0, i), 0.5);
        EXPECT_EQ (out.getSample (1, i), 0.0);
        EXPECT_EQ (floatBlock.getSample (1, i), 0.0f);
    }

    // The float call leaves the first sample of the input channel as it was.
    EXPECT_EQ (floatBlock.getSample (0, 0), 0.25f);
}

TEST (SignalPath, LowSampleRatesStayBounded)
{
    for (double rate : { 8000.0, 11025.0, 12000.0, 16000.0 })
    {
        VorlithAudioProcessor p;
        prepare (p, rate, 512);
        applyTo (p, normalOff (true, true));

        double largest = 0.0;

        // 20 blocks of 512 samples, with each block's noise seeded by its block number.
        for (unsigned block = 0; block < 20; ++block)
        {
            const auto out = process (p, makeNoise (2, 512, block));
            largest = std::max (largest, out.getMagnitude (0, 512));
        }

        // The peak over all blocks must stay below 10 at every rate.
        EXPECT_LT (largest, 10.0) << rate;
    }
}
