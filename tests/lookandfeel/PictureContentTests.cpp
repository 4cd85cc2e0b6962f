/*
 * Decodes the embedded pictures and checks them against the layout the editor relies on. The
 * background must have black wells, grooves and windows, lettering filling given spans, and dashed
 * lines. The logo, fader knob, switch frames, lamps and amber seven-segment digits are checked
 * too. Spans are inclusive. Helpers class a pixel as opaque black, or as lit when its luminance
 * exceeds 0.47. litBounds shrinks a search area to the pixels that are lit. Every test decodes its
 * picture and only reads pixels.
 */
#include "lookandfeel/EmbeddedPictures.h"

#include <gtest/gtest.h>

namespace
{
    // Inclusive pixel ranges, as the layout is given.
    struct Span
    {
        // Both right and bottom are included, so a span from 20 to 74 is 55 pixels wide.
        int left, top, right, bottom;
    };

    float luminance (juce::Colour colour)
    {
        // Uses the BT.601 luma weights on the float channels; alpha is ignored.
        return 0.299f * colour.getFloatRed() + 0.587f * colour.getFloatGreen() + 0.114f * colour.getFloatBlue();
    }

    bool isBlack (juce::Colour colour)
    {
        // Requires full alpha, so a transparent black pixel does not count as black.
        return colour.getRed() == 0 && colour.getGreen() == 0 && colour.getBlue() == 0 && colour.getAlpha() == 255;
    }

    bool isLit (juce::Colour colour)
    {
        return luminance (colour) > 0.47f;
    }

    juce::Image background()
    {
        return decodedPicture (BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize);
    }

    // The smallest inclusive span holding every lit pixel of a search area.
    Span litBounds (const juce::Image& image, Span search)
    {
        // Starts inverted so that the first lit pixel sets every edge. If nothing is lit, the
        // result stays inverted: a search of 10 to 20 returns left 21 and right 9.
        Span found { search.right + 1, search.bottom + 1, search.left - 1, search.top - 1 };

        for (auto y = search.top; y <= search.bottom; ++y)
        {
            for (auto x = search.left; x <= search.right; ++x)
            {
                if (isLit (image.getPixelAt (x, y)))
                {
                    found.left = std::min (found.left, x);
                    found.top = std::min (found.top, y);
                    found.right = std::max (found.right, x);
                    found.bottom = std::max (found.bottom, y);
                }
            }
        }

        return found;
    }

    // The dashed line across the fader slots is the one thing drawn over a groove.
    bool onDashedLine (int x, int y)
    {
        // The one place inside the black areas where a non-black pixel is allowed.
        return x >= 697 && x <= 830 && y >= 270 && y <= 271;
    }

    TEST (BackgroundPicture, wellsGroovesAndReadoutWindowsAreBlackOverTheirWholeRange)
    {
        const auto image = background();
        const Span blackAreas[] {
            { 20, 16, 74, 70 }, // Enable
            { 144, 16, 246, 71 },
            { 262, 16, 359, 71 },
            { 375, 16, 472, 71 }, // Normal, Type A, Type N
            { 708, 154, 716, 390 },
            { 835, 154, 843, 390 }, // fader grooves
            { 680, 461, 751, 490 },
            { 800, 461, 879, 490 }, // readout windows
        };

        // For each area, non-black pixels are counted with the dashed line excused, then four
        // probes two pixels outside the middle of each side must not be black. For Enable, 20 to
        // 74, the probes sit at x 18 and x 76 on row 43.
        for (const auto& area : blackAreas)
        {
            auto nonBlack = 0;

            for (auto y = area.top; y <= area.bottom; ++y)
                for (auto x = area.left; x <= area.right; ++x)
                    nonBlack += isBlack (image.getPixelAt (x, y)) || onDashedLine (x, y) ? 0 : 1;

            EXPECT_EQ (nonBlack, 0) << "area at " << area.left << ", " << area.top;

            // Two pixels beyond each side the panel shows again.
            const auto midX = (area.left + area.right) / 2;
            const auto midY = (area.top + area.bottom) / 2;

            for (const auto& [x, y] : { std::pair { area.left - 2, midY }, { area.right + 2, midY }, { midX, area.top - 2 }, { midX, area.bottom + 2 } })
                EXPECT_FALSE (isBlack (image.getPixelAt (x, y))) << x << ", " << y;
        }
    }

    TEST (BackgroundPicture, circularWellsFillTheirRanges)
    {
        const auto image = background();
        const Span wells[] { { 138, 177, 274, 314 }, { 386, 177, 522, 314 }, { 138, 338, 274, 476 }, { 386, 338, 522, 476 } };

        for (const auto& well : wells)
        {
            // Right and bottom get +1 so the ellipse covers the pixels' outer edges. For 138 to
            // 274, it spans 138 to 275, so its width is 137 and its centre is x 206.5.
            const auto ellipse = juce::Rectangle<int>::leftTopRightBottom (well.left, well.top, well.right + 1, well.bottom + 1)
                                     .toFloat();
            auto nonBlack = 0;

            for (auto y = well.top; y <= well.bottom; ++y)
            {
                for (auto x = well.left; x <= well.right; ++x)
                {
                    const auto corners = { juce::Point<float> (static_cast<float> (x), static_cast<float> (y)),
                                           { static_cast<float> (x) + 1.0f, static_cast<float> (y) },
                                           { static_cast<float> (x), static_cast<float> (y) + 1.0f },
                                           { static_cast<float> (x) + 1.0f, static_cast<float> (y) + 1.0f } };
                    // A pixel is required to be black only if all four of its corners lie inside
                    // the ellipse. Pixels the rim cuts through are left unchecked.
                    const auto inside = std::all_of (corners.begin(), corners.end(), [&ellipse] (auto corner) {
                        const auto dx = (corner.x - ellipse.getCentreX()) / (ellipse.getWidth() * 0.5f);
                        const auto dy = (corner.y - ellipse.getCentreY()) / (ellipse.getHeight() * 0.5f);
                        return dx * dx + dy * dy <= 1.0f;
                    });

                    if (inside && ! isBlack (image.getPixelAt (x, y)))
                        ++nonBlack;
                }
            }

            EXPECT_EQ (nonBlack, 0) << "well at " << well.left << ", " << well.top;

            const auto midX = (well.left + well.right) / 2;
            const auto midY = (well.top + well.bottom) / 2;
            // Probed two pixels beyond the left, right and top sides.
            EXPECT_FALSE (isBlack (image.getPixelAt (well.left - 2, midY)));
            EXPECT_FALSE (isBlack (image.getPixelAt (well.right + 2, midY)));
            EXPECT_FALSE (isBlack (image.getPixelAt (midX, well.top - 2)));
        }
    }

    // Lettering and marks: the light ink lies within the given range and reaches its edges
    // (anti-aliased outer columns and rows may stay just below the threshold).
    TEST (BackgroundPicture, letteringAndMarksFillTheirRanges)
    {
        const auto image = background();
        const Span marks[] {
            { 696, 108, 731, 121 }, // SIDE
            { 700, 418, 727, 431 }, // MID
            { 810, 419, 869, 432 }, // OUTPUT
            { 273, 117, 387, 147 }, // the maker's logo
            { 176, 108, 234, 156 }, // plate L
            { 425, 108, 483, 156 }, // plate R
            { 328, 160, 331, 490 }, // divider
        };

        for (const auto& mark : marks)
        {
            // The search is widened by 5 columns and 3 rows, so ink spilling past the given span
            // would be found.
            const auto found = litBounds (image, { mark.left - 5, mark.top - 3, mark.right + 5, mark.bottom + 3 });
            const auto where = "mark at " + std::to_string (mark.left) + ", " + std::to_string (mark.top);

            // Each found edge must sit on the given edge or one pixel inside it, never outside.
            // For SIDE, found.left must be 696 or 697.
            EXPECT_GE (found.left, mark.left) << where;
            EXPECT_LE (found.left, mark.left + 1) << where;
            EXPECT_LE (found.right, mark.right) << where;
            EXPECT_GE (found.right, mark.right - 1) << where;
            EXPECT_GE (found.top, mark.top) << where;
            EXPECT_LE (found.top, mark.top + 1) << where;
            EXPECT_LE (found.bottom, mark.bottom) << where;
            EXPECT_GE (found.bottom, mark.bottom - 1) << where;
        }
    }

    TEST (BackgroundPicture, platesBearDarkLetters)
    {
        const auto image = background();

        // Each plate is 59 by 49, 2891 pixels, of which more than 150 must have luminance below
        // 0.2.
        for (const auto& plate : { Span { 176, 108, 234, 156 }, Span { 425, 108, 483, 156 } })
        {
            auto dark = 0;

            for (auto y = plate.top; y <= plate.bottom; ++y)
                for (auto x = plate.left; x <= plate.right; ++x)
                    dark += luminance (image.getPixelAt (x, y)) < 0.2f ? 1 : 0;

            EXPECT_GT (dark, 150) << "plate at " << plate.left;
        }
    }

    TEST (BackgroundPicture, dashedLineCrossesTheSlotsAtRows270And271)
    {
        const auto image = background();

        // On each of the two rows, more than 66 of the 134 pixels must be lit, both ends lit, and
        // the pixel just past each end unlit.
        for (const auto y : { 270, 271 })
        {
            auto lit = 0;

            for (auto x = 697; x <= 830; ++x)
                lit += isLit (image.getPixelAt (x, y)) ? 1 : 0;

            EXPECT_GT (lit, (830 - 697) / 2) << "row " << y;
            EXPECT_TRUE (isLit (image.getPixelAt (697, y)));
            EXPECT_TRUE (isLit (image.getPixelAt (830, y)));
            EXPECT_FALSE (isLit (image.getPixelAt (696, y)));
            EXPECT_FALSE (isLit (image.getPixelAt (831, y)));
        }

        // Rows 268 and 273 must be unlit along the whole length, which bounds the line's
        // thickness.
        for (auto x = 697; x <= 830; ++x)
        {
            EXPECT_FALSE (isLit (image.getPixelAt (x, 268))) << x;
            EXPECT_FALSE (isLit (image.getPixelAt (x, 273))) << x;
        }
    }

    TEST (BackgroundPicture, dashesUnderTheLogoRunFromRow71To84)
    {
        const auto image = background();
        auto slots = 0;

        // Up to the right-hand screw, clear of the panel's bevelled edge.
        for (auto x = 600; x < 940; ++x)
        {
            auto darkRows = 0;

            for (auto y = 71; y <= 83; ++y)
                darkRows += luminance (image.getPixelAt (x, y)) < 0.08f ? 1 : 0;

            if (darkRows == 13)
            {
                ++slots;
                EXPECT_GT (luminance (image.getPixelAt (x, 69)), 0.1f) << x;
                EXPECT_GT (luminance (image.getPixelAt (x, 86)), 0.1f) << x;
            }
        }

        EXPECT_GT (slots, 60);
    }

    TEST (LogoPicture, markFillsItsRangeOnATransparentGround)
    {
        const auto image = decodedPicture (BinaryData::logoImage_png, BinaryData::logoImage_pngSize);
        // Starts inverted at the picture's size, so any pixel with alpha above 0 shrinks the
        // bounds. The expected result leaves columns 0 to 4, columns 327 to 330, rows 0 to 4 and
        // rows 51 to 55 fully transparent.
        int left = 331, top = 56, right = -1, bottom = -1;

        for (auto y = 0; y < 56; ++y)
        {
            for (auto x = 0; x < 331; ++x)
            {
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    left = std::min (left, x);
                    top = std::min (top, y);
                    right = std::max (right, x);
                    bottom = std::max (bottom, y);
                }
            }
        }

        EXPECT_EQ (left, 5);
        EXPECT_EQ (top, 5);
        EXPECT_EQ (right, 326);
        EXPECT_EQ (bottom, 50);
    }

    TEST (FaderKnobPicture, capShadowAndTransparentGround)
    {
        const auto image = decodedPicture (BinaryData::faderKnobImage_png, BinaryData::faderKnobImage_pngSize);

        // Columns 0, 3, 7 and 43 must be transparent over all 68 rows, and row 0 across all 44
        // columns.
        for (auto y = 0; y < 68; ++y)
        {
            for (const auto x : { 0, 3, 7, 43 })
                EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
        }

        for (auto x = 0; x < 44; ++x)
            EXPECT_EQ (image.getPixelAt (x, 0).getAlpha(), 0) << x;

        // The cap is opaque over its whole height in its middle column, and its left edge column.
        for (auto y = 1; y <= 63; ++y)
        {
            EXPECT_EQ (image.getPixelAt (22, y).getAlpha(), 255) << y;
            // Column 8 is checked only from row 4 to row 60: y 1 to 3 read rows 4 to 6, and y 61
            // to 63 read rows 58 to 60.
            EXPECT_EQ (image.getPixelAt (8, y + (y < 4 ? 3 : 0) - (y > 60 ? 3 : 0)).getAlpha(), 255) << y;
        }

        // Shadow: dark pixels right of the cap and below it.
        for (const auto& [x, y] : { std::pair { 39, 30 }, { 41, 30 }, { 25, 65 }, { 25, 66 } })
        {
            const auto colour = image.getPixelAt (x, y);
            EXPECT_GT (colour.getAlpha(), 0) << x << ", " << y;
            EXPECT_LT (luminance (colour), 0.1f) << x << ", " << y;
        }

        // Light bands at the top and in the lower half, darker ribs between.
        const auto top = luminance (image.getPixelAt (20, 4));
        const auto ribs = luminance (image.getPixelAt (20, 20));
        const auto lower = luminance (image.getPixelAt (20, 42));
        EXPECT_GT (top, ribs + 0.15f);
        EXPECT_GT (lower, ribs + 0.15f);
    }

    // Sample points inside the lit key or lens, clear of lettering and symbols.
    struct LitSample
    {
        // The picture is a strip of two equal frames, off on top and on below; the on sample is
        // the same point shifted down one frame.
        const char* data;
        int size;
        juce::Point<int> offFramePoint;
        int dominant; // 0 red, 1 green, 2 blue
    };

    TEST (SwitchPictures, offFramesAreGreyAndOnFramesLitInTheirColour)
    {
        const LitSample samples[] {
            { BinaryData::enableButtonImage_png, BinaryData::enableButtonImage_pngSize, { 8, 27 }, 0 },
            { BinaryData::normalButtonImage_png, BinaryData::normalButtonImage_pngSize, { 12, 40 }, 1 },
            { BinaryData::typeAButtonImage_png, BinaryData::typeAButtonImage_pngSize, { 12, 40 }, 1 },
            { BinaryData::typeNButtonImage_png, BinaryData::typeNButtonImage_pngSize, { 12, 40 }, 1 },
            { BinaryData::soloButtonImage_png, BinaryData::soloButtonImage_pngSize, { 69, 30 }, 2 },
            { BinaryData::invertButtonImage_png, BinaryData::invertButtonImage_pngSize, { 69, 30 }, 0 },
        };

        for (const auto& sample : samples)
        {
            const auto image = decodedPicture (sample.data, sample.size);
            const auto frameHeight = image.getHeight() / 2;
            const auto off = image.getPixelAt (sample.offFramePoint.x, sample.offFramePoint.y);
            // For enable, 54 by 108, the frame is 54 high, so point (8, 27) is compared with (8,
            // 81).
            const auto on = image.getPixelAt (sample.offFramePoint.x, sample.offFramePoint.y + frameHeight);
            const int offChannels[] { off.getRed(), off.getGreen(), off.getBlue() };
            const int onChannels[] { on.getRed(), on.getGreen(), on.getBlue() };

            // Off must be grey, with its channels spread by less than 16, and dark, with luminance
            // below 0.45.
            EXPECT_LT (*std::max_element (std::begin (offChannels), std::end (offChannels))
                           - *std::min_element (std::begin (offChannels), std::end (offChannels)),
                       16);
            EXPECT_LT (luminance (off), 0.45f);

            for (auto channel = 0; channel < 3; ++channel)
            {
                if (channel != sample.dominant)
                {
                    // On must be tinted: the dominant channel must exceed each other channel by
                    // more than 40.
                    EXPECT_GT (onChannels[sample.dominant], onChannels[channel] + 40);
                }
            }
        }
    }

    TEST (SwitchPictures, lampsAreTransparentOutsideTheirCircle)
    {
        // Entries 6 and 7 of the table are the two 138 by 276 lamp pictures.
        for (const auto* lamp : { &embeddedPictures()[6], &embeddedPictures()[7] })
        {
            const auto image = decodedPicture (lamp->data, lamp->size);

            // Each lamp has two 138-pixel frames, at rows 0 and 138.
            for (const auto frameTop : { 0, 138 })
            {
                // The four corners and two diagonal points must be fully transparent.
                for (const auto& [x, y] : { std::pair { 0, 0 }, { 137, 0 }, { 0, 137 }, { 137, 137 }, { 15, 15 }, { 122, 122 } })
                    EXPECT_EQ (image.getPixelAt (x, frameTop + y).getAlpha(), 0) << lamp->name << " " << x << ", " << y;

                // The centre and points two pixels in from each edge's midpoint must be fully
                // opaque.
                for (const auto& [x, y] : { std::pair { 69, 69 }, { 2, 69 }, { 135, 69 }, { 69, 2 }, { 69, 135 } })
                    EXPECT_EQ (image.getPixelAt (x, frameTop + y).getAlpha(), 255) << lamp->name << " " << x << ", " << y;
            }
        }
    }

    // Segments top, upper right, lower right, bottom, lower left, upper left, middle, each as an
    // inclusive span of the 16 by 22 cell.
    const Span segments[] { { 2, 2, 12, 4 }, { 10, 2, 12, 11 }, { 10, 9, 12, 19 }, { 2, 17, 12, 19 }, { 2, 9, 4, 19 }, { 2, 2, 4, 11 }, { 2, 9, 12, 11 } };

    // Seven-segment patterns of 0 to 9 and the minus sign, as strings of lit segments.
    const char* const glyphs[] { "012345", "12", "01346", "01236", "1256", "02356", "023456", "012", "0123456", "012356", "6" };

    // Lit segment pixels must match this colour exactly, alpha included.
    const juce::Colour amber (255, 154, 45);

    // segment indexes segments; callers turn a glyph character into it with c - '0'.
    bool segmentPixel (int segment, int x, int y)
    {
        const auto& s = segments[segment];
        return x >= s.left && x <= s.right && y >= s.top && y <= s.bottom;
    }

    TEST (DigitPictures, glyphsAreAmberSegmentsWithinTheirBodyArea)
    {
        const auto strip = decodedPicture (BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize);

        // The 16 by 242 strip holds 11 cells of 22 rows, so glyph g starts at row g * 22 and the
        // minus sign starts at row 220.
        for (auto glyph = 0; glyph < 11; ++glyph)
        {
            for (auto y = 0; y < 22; ++y)
            {
                for (auto x = 0; x < 16; ++x)
                {
                    auto lit = false;

                    for (const auto* segment = glyphs[glyph]; *segment != 0; ++segment)
                        lit = lit || segmentPixel (*segment - '0', x, y);

                    const auto colour = strip.getPixelAt (x, glyph * 22 + y);

                    if (lit)
                    {
                        EXPECT_EQ (colour.getARGB(), amber.getARGB()) << "glyph " << glyph << " at " << x << ", " << y;
                    }
                    else
                    {
                        // Anything outside the segments only needs alpha below 128, which leaves
                        // room for faint edges.
                        EXPECT_LT (colour.getAlpha(), 128) << "glyph " << glyph << " at " << x << ", " << y;
                    }
                }
            }
        }
    }

    TEST (DigitPictures, minusLiesInRows9To11)
    {
        const auto strip = decodedPicture (BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize);

        for (auto y = 0; y < 22; ++y)
            EXPECT_EQ (strip.getPixelAt (7, 220 + y) == amber, y >= 9 && y <= 11) << y;
    }

    TEST (DigitPictures, dotIsATwoByTwoAmberSquareLevelWithTheGlyphBottoms)
    {
        const auto dot = decodedPicture (BinaryData::digitDotImage_png, BinaryData::digitDotImage_pngSize);

        for (auto y = 0; y < 22; ++y)
        {
            for (auto x = 0; x < 8; ++x)
            {
                // The dot's rows 18 and 19 end on row 19, the same row as the bottom segment of
                // the digits.
                const auto body = x >= 3 && x <= 4 && y >= 18 && y <= 19;
                const auto colour = dot.getPixelAt (x, y);

                if (body)
                {
                    EXPECT_EQ (colour.getARGB(), amber.getARGB()) << x << ", " << y;
                }
                else
                {
                    EXPECT_LT (colour.getAlpha(), 128) << x << ", " << y;
                }
            }
        }
    }
}
