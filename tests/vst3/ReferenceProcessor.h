#pragma once

#include "processor/VorlithAudioProcessor.h"
#include "support/ParameterSettings.h"

#include <vector>

/** The processor driven directly, as the reference for what the plug-in must do. */
namespace ReferenceProcessor
{
    using Bytes = std::vector<unsigned char>;
    using vorlith_test::Settings;

    /** The processor's state block after applying the settings to a new processor. */
    Bytes stateBlock (const Settings& settings = {});

    /** The state block of a new processor. */
    Bytes defaultStateBlock();

    /** The state block of a new processor after it has loaded each of these blocks in turn. */
    Bytes stateAfterLoading (const std::vector<Bytes>& blocks);

    /** The same, answered by a reused processor that is first returned to its defaults. */
    Bytes stateAfterLoading (VorlithAudioProcessor& processor, const std::vector<Bytes>& blocks);

    /** One block of stereo audio processed by a new processor with the settings applied. */
    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& input, double sampleRate,
                                             const Settings& settings = {});

    /** A test signal: two channels of deterministic noise and tones. */
    std::vector<std::vector<float>> testSignal (int numSamples);
}
