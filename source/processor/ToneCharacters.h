#pragma once

#include "processor/SoftKneeCompressor.h"

/** Fixed settings of one peaking filter. */
struct PeakingFilterSettings
{
    float frequency;
    float gainDb;
    float bandwidth;
};

/** The filters of the two tone characters: Type A has one, Type N a high then a low one. */
constexpr PeakingFilterSettings typeAPeakSettings { 8000.0f, 0.4f, 1.3f };
constexpr PeakingFilterSettings typeNHighPeakSettings { 6000.0f, 0.4f, 1.3f };
constexpr PeakingFilterSettings typeNLowPeakSettings { 100.0f, 1.0f, 1.0f };

/** The compressors of the two characters; they differ in input gain (+0.3 dB and +0.5 dB,
    computed once at load time) and release time.
*/
extern const CompressorSettings typeACompressorSettings;
extern const CompressorSettings typeNCompressorSettings;
