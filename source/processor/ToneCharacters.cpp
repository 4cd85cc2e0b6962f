/*
 * Defines the two characters' compressor settings, computed at load because their input gains need
 * std::exp.
 */
#include "processor/ToneCharacters.h"

#include "processor/SampleArithmetic.h"

const CompressorSettings typeACompressorSettings {
    std::exp (0.015 * singlePrecisionLn10), 1.0, -0.1, 1.5, 1.0, 3.0, 40.0
};

const CompressorSettings typeNCompressorSettings {
    std::exp (0.025 * singlePrecisionLn10), 1.0, -0.1, 1.5, 1.0, 1.0, 40.0
};
