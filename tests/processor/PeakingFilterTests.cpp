#include "ProcessorTestSupport.h"

#include "processor/PeakingFilter.h"
#include "processor/ToneCharacters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vorlith_test::sixDigits;

namespace
{
    // Coefficients are held as six-digit strings, so rounding past the sixth significant digit
    // never affects a comparison.
    struct CoefficientRow
    {
        const char* name;
        PeakingFilterSettings settings;
        float sampleRate;
        const char* b0;
        const char* b1;
        const char* b2;
        const char* a2;
    };

    // Six significant digits, from an independent single-precision model of the design.
    const CoefficientRow coefficientRows[] = {
        { "Type A", typeAPeakSettings, 48000.0f, "1.01277", "-0.729123", "0.445479", "0.458245" },
        { "Type N high", typeNHighPeakSettings, 48000.0f, "1.01097", "-1.08507", "0.523553", "0.534522" },
        { "Type N low", typeNLowPeakSettings, 48000.0f, "1.0004", "-1.99331", "0.993079", "0.993477" },
        { "Type A", typeAPeakSettings, 44100.0f, "1.01322", "-0.601214", "0.425885", "0.439102" },
        { "Type N high", typeNHighPeakSettings, 44100.0f, "1.01152", "-0.991688", "0.49944", "0.510964" },
        { "Type N low", typeNLowPeakSettings, 44100.0f, "1.00043", "-1.9927", "0.992469", "0.992902" },
        { "cut, 1 kHz -6 dB", { 1000.0f, -6.0f, 1.0f }, 48000.0f, "0.969508", "-1.86168", "0.908235", "0.877743" },
    };

    BiquadCoefficients typeACoefficients()
    {
        return designPeakingFilter (48000.0f, typeAPeakSettings.frequency, typeAPeakSettings.gainDb,
                                    typeAPeakSettings.bandwidth);
    }

    bool sameState (const BiquadState& a, const BiquadState& b)
    {
        // Compares raw bytes, so two states match only when bitwise identical, including NaNs and
        // signed zeros.
        return std::memcmp (&a, &b, sizeof (BiquadState)) == 0;
    }
}

TEST (PeakingFilter, QFollowsTheBandwidthRule)
{
    EXPECT_EQ (peakingFilterQ (1.0f), 2.0f);
    EXPECT_EQ (peakingFilterQ (1.3f), 1.1655432f);
}

TEST (PeakingFilter, CoefficientsOfTheFixedFilters)
{
    for (const auto& row : coefficientRows)
    {
        const auto c = designPeakingFilter (row.sampleRate, row.settings.frequency, row.settings.gainDb,
                                            row.settings.bandwidth);
        SCOPED_TRACE (std::string (row.name) + " at " + std::to_string (row.sampleRate));

        EXPECT_EQ (sixDigits (c.b0), row.b0);
        EXPECT_EQ (sixDigits (c.b1), row.b1);
        EXPECT_EQ (sixDigits (c.b2), row.b2);
        EXPECT_EQ (sixDigits (c.a2), row.a2);
        // a1 equals b1 in every row, so the table stores b1 only.
        EXPECT_EQ (c.a1, c.b1);
    }
}

TEST (PeakingFilter, NaNGainTakesTheBoostForm)
{
    const auto c = designPeakingFilter (48000.0f, 1000.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f);

    // The boost form's a0 and a2 do not depend on the gain; the cut form's would be NaN.
    EXPECT_TRUE (std::isfinite (c.a2));
    EXPECT_TRUE (std::isnan (c.b0));
}

TEST (PeakingFilter, SilentInputGivesTheAntiDenormalConstantFirst)
{
    BiquadState state;
    // The value is 1.0e-20f widened to double. Silence gives that constant as its first output and
    // stores it in y1, while x1 keeps the zero input.
    EXPECT_EQ (processDirectFormI (typeACoefficients(), state, 0.0), 9.999999682655225e-21);
    EXPECT_EQ (state.y1, 9.999999682655225e-21);
    EXPECT_EQ (state.x1, 0.0);
}

TEST (PeakingFilter, NonNormalInputEntersAsZero)
{
    const auto c = typeACoefficients();
    BiquadState warmed;

    for (double x : { 0.5, -0.25, 0.125 })
        processDirectFormI (c, warmed, x);

    // Each bad input below must give the same output and leave the same state as a zero fed to
    // this same warmed state. NaN, both infinities, the denormals 1e-40 and -1e-42, and 1e39,
    // beyond float's range, therefore all enter as zero.
    auto reference = warmed;
    const auto expected = processDirectFormI (c, reference, 0.0);

    for (double bad : { std::nan (""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1.0e-40, -1.0e-42, 1.0e39 })
    {
        auto state = warmed;
        EXPECT_EQ (processDirectFormI (c, state, bad), expected) << bad;
        EXPECT_TRUE (sameState (state, reference)) << bad;
    }
}

TEST (PeakingFilter, OutputsAndStateAreSinglePrecisionNumbers)
{
    const auto c = typeACoefficients();
    BiquadState state;
    auto noise = vorlith_test::makeNoise (1, 2000, 7);

    for (int i = 0; i < noise.getNumSamples(); ++i)
    {
        const auto y = processDirectFormI (c, state, noise.getSample (0, i));

        // Each output and each stored input must survive a round trip through float unchanged.
        EXPECT_EQ (y, static_cast<double> (static_cast<float> (y)));
        EXPECT_EQ (state.x1, static_cast<double> (static_cast<float> (noise.getSample (0, i))));
    }
}

TEST (PeakingFilter, DirectFormIStep)
{
    const BiquadCoefficients c { 0.5, 0.25, -0.125, -0.5, 0.25 };
    BiquadState state { 1.0, 2.0, 4.0, 8.0 };

    // ((0.5·1 + 0.25·1) + -0.125·2) - (-0.5·4) - 0.25·8, plus the single-precision 1e-20.
    EXPECT_EQ (processDirectFormI (c, state, 1.0), 0.5 + static_cast<double> (1.0e-20f));
    // The step shifts old x1 (1.0) into x2 and old y1 (4.0) into y2, then stores the new input and
    // output. Added to 0.5 in double, the 1e-20 is lost, so y1 is exactly 0.5.
    EXPECT_EQ (state.x1, 1.0);
    EXPECT_EQ (state.x2, 1.0);
    EXPECT_EQ (state.y1, 0.5);
    EXPECT_EQ (state.y2, 4.0);
}

TEST (PeakingFilter, CentreAtOrAboveHalfTheRatePassesThrough)
{
    struct RateRow
    {
        PeakingFilterSettings settings;
        float sampleRate;
        bool passesThrough;
    };

    // Each settings set has rows on both sides of its pass-through boundary, and a rate of 0 must
    // also give pass-through coefficients.
    const RateRow rows[] = {
        { typeAPeakSettings, 16000.0f, true },
        { typeAPeakSettings, 11025.0f, true },
        { typeAPeakSettings, 8000.0f, true },
        { typeAPeakSettings, 0.0f, true },
        { typeAPeakSettings, 16001.0f, false },
        { typeAPeakSettings, 22050.0f, false },
        { typeNHighPeakSettings, 12000.0f, true },
        { typeNHighPeakSettings, 16000.0f, false },
        { typeNLowPeakSettings, 8000.0f, false },
        { typeNLowPeakSettings, 200.0f, true },
    };

    for (const auto& row : rows)
    {
        const auto c = designPeakingFilter (row.sampleRate, row.settings.frequency, row.settings.gainDb,
                                            row.settings.bandwidth);
        SCOPED_TRACE (std::to_string (row.settings.frequency) + " Hz at " + std::to_string (row.sampleRate));

        // Pass-through means the identity biquad: b0 of 1 and every other coefficient 0.
        const bool passes = c.b0 == 1.0 && c.b1 == 0.0 && c.b2 == 0.0 && c.a1 == 0.0 && c.a2 == 0.0;
        EXPECT_EQ (passes, row.passesThrough);

        // Every designed filter is stable: both poles inside the unit circle.
        EXPECT_LT (std::abs (c.a2), 1.0);
        // These are the standard stability-triangle conditions for a denominator of 1 + a1 z^-1 +
        // a2 z^-2. The identity coefficients meet them too.
        EXPECT_LT (std::abs (c.a1), 1.0 + c.a2);
    }
}
