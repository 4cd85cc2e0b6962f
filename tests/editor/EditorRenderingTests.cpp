/*
 * Checks the editor's drawing pixel by pixel against the images it is built from: glyph-cell
 * readouts, fader knobs, two-frame switches and fixed control bounds. expectReadout draws one
 * number on a clear canvas. It demands that each expected glyph match its cell of the digit strip
 * or the dot picture exactly, and that no pixel outside those cells is painted. The ReadoutValues
 * tests pin the mapping from parameter values to shown numbers. The parameter tests compare a full
 * paint of the editor with the background plus drawNumber of the expected number, after
 * timerCallback has taken the parameter values.
 */
#include "EditorTestSupport.h"

#include "editor/ReadoutValues.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <limits>

using namespace EditorTestSupport;

namespace
{
    // Every glyph is drawn with its top on this row, whatever its x position.
    constexpr int readoutTop = 463;

    // Compares two premultiplied pixels exactly, through the same unpremultiplying reader.
    bool samePixel (const juce::Image& a, int ax, int ay, const juce::Image& b, int bx, int by)
    {
        return a.getPixelAt (ax, ay).getARGB() == b.getPixelAt (bx, by).getARGB();
    }

    // Counts the pixels of a w by h block that differ between actual at x,y and source at sx,sy;
    // zero means an exact copy.
    int countDifferences (const juce::Image& actual, int x, int y, const juce::Image& source, int sx, int sy, int w, int h)
    {
        int differences = 0;

        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
                if (! samePixel (actual, x + column, y + row, source, sx + column, sy + row))
                    ++differences;

        return differences;
    }

    // A character expected at an x position; digits and '-' are 16 pixels wide and '.' is 8.
    struct Glyph
    {
        char character;
        int x;
    };

    // Draws a number as the editor does and checks that exactly these glyph cells appear, each a
    // one-to-one copy of its cell of the glyph pictures, and nothing else.
    void expectReadout (VorlithAudioProcessorEditor& editor, int x, bool asInteger, int fieldWidth, double value,
                        std::initializer_list<Glyph> glyphs)
    {
        // A cleared canvas of the editor's size, so any pixel with alpha must belong to the
        // readout.
        juce::Image canvas (juce::Image::ARGB, 960, 512, true);

        {
            juce::Graphics g (canvas);
            editor.drawNumber (g, x, asInteger, fieldWidth, value);
        }

        auto strip = picture (BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize);
        auto dot = picture (BinaryData::digitDotImage_png, BinaryData::digitDotImage_pngSize);
        juce::RectangleList<int> covered;

        for (auto& glyph : glyphs)
        {
            if (glyph.character == '.')
            {
                EXPECT_EQ (countDifferences (canvas, glyph.x, readoutTop, dot, 0, 0, 8, 22), 0)
                    << "'.' at " << glyph.x << " for " << value;
                covered.add ({ glyph.x, readoutTop, 8, 22 });
                continue;
            }

            // The strip stacks 22-pixel cells with '0' to '9' at indices 0 to 9 and '-' at 10, so
            // '5' is read from rows 110 to 131.
            const auto index = glyph.character == '-' ? 10 : glyph.character - '0';
            EXPECT_EQ (countDifferences (canvas, glyph.x, readoutTop, strip, 0, 22 * index, 16, 22), 0)
                << "'" << glyph.character << "' at " << glyph.x << " for " << value;
            covered.add ({ glyph.x, readoutTop, 16, 22 });
        }

        int strayPixels = 0;

        // A painted pixel outside the expected cells, such as from an extra or shifted glyph,
        // counts as stray.
        for (int py = 0; py < canvas.getHeight(); ++py)
            for (int px = 0; px < canvas.getWidth(); ++px)
                if (! covered.containsPoint ({ px, py }) && canvas.getPixelAt (px, py).getAlpha() != 0)
                    ++strayPixels;

        EXPECT_EQ (strayPixels, 0) << "for " << value;
    }

    class EditorRendering : public ::testing::Test
    {
    protected:
        VorlithAudioProcessor processor;
        VorlithAudioProcessorEditor editor { processor };

        juce::Image snapshotOf (const char* name)
        {
            auto& control = child (editor, name);
            return control.createComponentSnapshot (control.getLocalBounds());
        }

        juce::Image paintedEditor()
        {
            juce::Image image (juce::Image::ARGB, 960, 512, true);
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
            return image;
        }
    };
}

TEST_F (EditorRendering, SideReadoutAtTheWorkedPositions)
{
    // An integer field of three 16-pixel cells is right aligned: at x 693 the last cell starts at
    // 693 + 2 * 16 = 725. Integer mode drops the fraction, so 99.9 shows 99 and 199.8 shows 199.
    expectReadout (editor, 693, true, 3, 0.0, { { '0', 725 } });
    expectReadout (editor, 693, true, 3, 5.0, { { '5', 725 } });
    expectReadout (editor, 693, true, 3, 100.0, { { '1', 693 }, { '0', 709 }, { '0', 725 } });
    expectReadout (editor, 693, true, 3, 200.0, { { '2', 693 }, { '0', 709 }, { '0', 725 } });
    expectReadout (editor, 693, true, 3, 99.9, { { '9', 709 }, { '9', 725 } });
    expectReadout (editor, 693, true, 3, 199.8, { { '1', 693 }, { '9', 709 }, { '9', 725 } });
}

TEST_F (EditorRendering, OutputReadoutAtTheWorkedPositions)
{
    // The dot takes a cell of the five but advances only 8 pixels. -6.0 has four characters, so
    // one 16-pixel blank puts the sign at 816, the dot at 848 and the last digit at 856.
    expectReadout (editor, 800, false, 5, -6.0, { { '-', 816 }, { '6', 832 }, { '.', 848 }, { '0', 856 } });
    expectReadout (editor, 800, false, 5, -0.1, { { '-', 816 }, { '0', 832 }, { '.', 848 }, { '1', 856 } });
    // Zero and positive values carry no sign, so their text starts one cell later, at 832.
    expectReadout (editor, 800, false, 5, 0.0, { { '0', 832 }, { '.', 848 }, { '0', 856 } });
    expectReadout (editor, 800, false, 5, 6.0, { { '6', 832 }, { '.', 848 }, { '0', 856 } });
}

TEST_F (EditorRendering, TextsThatFillOrOverflowTheirField)
{
    // A text longer than its field keeps its leading characters: 123 in two cells shows 12, and
    // 12.5 in three cells shows 12 and the dot. A field of zero or fewer cells draws nothing.
    expectReadout (editor, 100, true, 3, -12.0, { { '-', 100 }, { '1', 116 }, { '2', 132 } });
    expectReadout (editor, 100, true, 2, 123.0, { { '1', 100 }, { '2', 116 } });
    expectReadout (editor, 100, false, 3, 12.5, { { '1', 100 }, { '2', 116 }, { '.', 132 } });
    expectReadout (editor, 100, true, 0, 7.0, {});
    expectReadout (editor, 100, true, -4, 7.0, {});
    // With a 1000-cell field, the ten-digit number is expected as its first nine digits, starting
    // at x 0 and spaced 16 apart.
    expectReadout (editor, 0, true, 1000, 1234567890.0,
                   { { '1', 0 }, { '2', 16 }, { '3', 32 }, { '4', 48 }, { '5', 64 }, { '6', 80 }, { '7', 96 }, { '8', 112 }, { '9', 128 } });
}

TEST_F (EditorRendering, ValuesWithoutDigitsShowZeroGlyphs)
{
    // NaN in the integer field draws the single '0' of zero; infinity in the output field draws
    // three '0' glyphs 16 apart and no dot.
    expectReadout (editor, 693, true, 3, std::numeric_limits<double>::quiet_NaN(), { { '0', 725 } });
    expectReadout (editor, 800, false, 5, std::numeric_limits<double>::infinity(),
                   { { '0', 832 }, { '0', 848 }, { '0', 864 } });

    juce::Image canvas (juce::Image::ARGB, 960, 512, true);
    {
        juce::Graphics g (canvas);
        // A character that is not a digit, '-' or '.' is drawn as the strip's first cell, the '0'
        // glyph.
        editor.drawDigitGlyph (g, 40, 'x');
    }
    auto strip = picture (BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize);
    EXPECT_EQ (countDifferences (canvas, 40, readoutTop, strip, 0, 0, 16, 22), 0);
}

TEST (ReadoutValues, OutputGainFlooredToATenth)
{
    // The output maps linearly, value * 12 - 6, and is floored to a tenth. Float rounding decides
    // some rows: 0.45 gives just below -0.6 and floors to -0.7, 0.7 gives just below 2.4 and shows
    // 2.3, and 0.9 shows 4.7.
    const std::pair<float, float> rows[] = {
        { 0.0f, -6.0f },
        { 0.45f, -0.7f },
        { 0.499f, -0.1f },
        { 0.5f, 0.0f },
        { 0.501f, 0.0f },
        { 0.7f, 2.3f },
        { 0.75f, 3.0f },
        { 0.9f, 4.7f },
        { 1.0f, 6.0f },
        { 0.5f - 1.0e-9f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (auto& [value, shown] : rows)
        EXPECT_EQ (ReadoutValues::outputReadoutFor (value), shown) << value;
}

TEST (ReadoutValues, SideWidthAsAPercentage)
{
    // The side width is value * 200 percent, so 0.999 gives 199.8.
    const std::pair<float, float> rows[] = { { 0.0f, 0.0f }, { 0.5f, 100.0f }, { 0.999f, 199.8f }, { 1.0f, 200.0f } };

    for (auto& [value, shown] : rows)
        EXPECT_EQ (ReadoutValues::sideReadoutFor (value), shown) << value;
}

// The parameter keeps its values on a 0.001 grid, so 0.7 from the host is held as 0.70000005
// and shown as 2.4; the readout follows the value the parameter holds.
TEST_F (EditorRendering, OutputReadoutFromTheParameter)
{
    const std::pair<float, double> rows[] = {
        { 0.0f, -6.0 },
        { 0.499f, -0.1 },
        { 0.5f, 0.0 },
        { 0.7f, 2.4 },
        { 0.75f, 3.0 },
        { 1.0f, 6.0 },
    };

    for (auto& [value, shown] : rows)
    {
        processor.outputParam->setValueNotifyingHost (value);
        // The editor takes the new value only on its timer tick, so the tick is run by hand before
        // painting.
        editor.timerCallback();

        auto actual = paintedEditor();
        // The expected image is the actual paint with only the readout area redrawn from the
        // background and the expected number, so nothing else can differ.
        auto expected = actual.createCopy();
        {
            juce::Graphics g (expected);
            auto background = picture (BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize);
            g.drawImageAt (background.getClippedImage ({ 780, 455, 110, 40 }), 780, 455);
            editor.drawNumber (g, 800, false, 5, shown);
        }

        EXPECT_EQ (countDifferences (actual, 780, 455, expected, 780, 455, 110, 40), 0) << "value " << value;
    }
}

TEST_F (EditorRendering, SideReadoutFromTheParameter)
{
    // The 199.8 from 0.999 is expected as 199, since the integer readout drops the fraction.
    const std::pair<float, double> rows[] = { { 0.0f, 0.0 }, { 0.5f, 100.0 }, { 0.999f, 199.0 }, { 1.0f, 200.0 } };

    for (auto& [value, shown] : rows)
    {
        processor.sideParam->setValueNotifyingHost (value);
        editor.timerCallback();

        auto actual = paintedEditor();
        auto expected = actual.createCopy();
        {
            juce::Graphics g (expected);
            auto background = picture (BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize);
            g.drawImageAt (background.getClippedImage ({ 680, 455, 75, 40 }), 680, 455);
            editor.drawNumber (g, 693, true, 3, shown);
        }

        EXPECT_EQ (countDifferences (actual, 680, 455, expected, 680, 455, 75, 40), 0) << "value " << value;
    }
}

TEST_F (EditorRendering, ReadoutsBeforeTheFirstTickMatchTheFadersAtZero)
{
    auto actual = paintedEditor();
    auto expected = picture (BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize).convertedToFormat (juce::Image::ARGB);
    {
        juce::Graphics g (expected);
        editor.drawNumber (g, 693, true, 3, 0.0);
        editor.drawNumber (g, 800, false, 5, -6.0);
    }

    EXPECT_EQ (countDifferences (actual, 670, 455, expected, 670, 455, 220, 40), 0);
}

TEST_F (EditorRendering, KnobTopEdgeFollowsTheFaderValue)
{
    // The knob's top row falls linearly from 184 at 0 to -2 at 1, and a half pixel is dropped:
    // 0.75 gives 184 - 139.5 = 44.5, shown at 44. At 1, the knob's top two rows lie above the
    // control.
    const std::pair<float, int> rows[] = { { 1.0f, -2 }, { 0.75f, 44 }, { 0.5f, 91 }, { 0.25f, 137 }, { 0.0f, 184 } };
    auto knob = picture (BinaryData::faderKnobImage_png, BinaryData::faderKnobImage_pngSize);

    for (auto& [value, knobTop] : rows)
    {
        processor.sideParam->setValueNotifyingHost (value);
        processor.outputParam->setValueNotifyingHost (value);
        editor.timerCallback();

        for (auto* name : { "Side Mid", "Attack" })
        {
            auto snapshot = snapshotOf (name);
            ASSERT_EQ (snapshot.getWidth(), 44);
            ASSERT_EQ (snapshot.getHeight(), 264);

            int differences = 0;

            for (int y = 0; y < snapshot.getHeight(); ++y)
            {
                const auto knobRow = y - knobTop;

                for (int x = 0; x < snapshot.getWidth(); ++x)
                {
                    // Every pixel outside the knob's rows must be fully transparent, so the fader
                    // draws nothing but the knob.
                    const auto expected = (knobRow >= 0 && knobRow < knob.getHeight()) ? knob.getPixelAt (x, knobRow).getARGB() : 0u;

                    if (snapshot.getPixelAt (x, y).getARGB() != expected)
                        ++differences;
                }
            }

            EXPECT_EQ (differences, 0) << name << " at " << value;
        }
    }
}

// Each switch picture stacks two frames, off on top and on below; the rounds go off, on, off, so
// each switch must also return to off.
TEST_F (EditorRendering, SwitchesShowTheirOffOrOnFrame)
{
    struct Row
    {
        const char* name;
        juce::AudioParameterBool* parameter;
        const void* data;
        int size;
    };

    using namespace BinaryData;
    const Row rows[] = {
        { "Enable", processor.enableParam, enableButtonImage_png, enableButtonImage_pngSize },
        { "Normal", processor.normalParam, normalButtonImage_png, normalButtonImage_pngSize },
        { "Type A", processor.typeAParam, typeAButtonImage_png, typeAButtonImage_pngSize },
        { "Type N", processor.typeNParam, typeNButtonImage_png, typeNButtonImage_pngSize },
        { "Solo L", processor.soloLParam, soloButtonImage_png, soloButtonImage_pngSize },
        { "Solo R", processor.soloRParam, soloButtonImage_png, soloButtonImage_pngSize },
        { "Invert L", processor.invertLParam, invertButtonImage_png, invertButtonImage_pngSize },
        { "Invert R", processor.invertRParam, invertButtonImage_png, invertButtonImage_pngSize },
    };

    for (bool on : { false, true, false })
    {
        for (auto& row : rows)
            row.parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);

        editor.timerCallback();

        for (auto& row : rows)
        {
            auto frames = picture (row.data, row.size);
            const auto frameHeight = frames.getHeight() / 2;
            auto snapshot = snapshotOf (row.name);

            ASSERT_EQ (snapshot.getWidth(), frames.getWidth()) << row.name;
            ASSERT_EQ (snapshot.getHeight(), frameHeight) << row.name;
            EXPECT_EQ (countDifferences (snapshot, 0, 0, frames, 0, on ? frameHeight : 0, frames.getWidth(), frameHeight), 0)
                << row.name << (on ? " on" : " off");
        }
    }
}

// The layout is fixed: every control keeps its bounds at any editor size, including a larger one
// and 0 by 0.
TEST_F (EditorRendering, BoundsStayAfterAResize)
{
    struct Row
    {
        juce::Component* control;
        juce::Rectangle<int> bounds;
    };

    const Row rows[] = {
        { &logoButton (editor), { 614, 12, 331, 56 } },
        { &child (editor, "Enable"), { 21, 17, 54, 54 } },
        { &child (editor, "Normal"), { 150, 17, 96, 54 } },
        { &child (editor, "Type A"), { 264, 17, 96, 54 } },
        { &child (editor, "Type N"), { 377, 17, 96, 54 } },
        { &child (editor, "Solo L"), { 137, 176, 138, 138 } },
        { &child (editor, "Solo R"), { 386, 176, 138, 138 } },
        { &child (editor, "Invert L"), { 137, 340, 138, 138 } },
        { &child (editor, "Invert R"), { 386, 340, 138, 138 } },
        { &child (editor, "Side Mid"), { 692, 142, 44, 264 } },
        { &child (editor, "Attack"), { 820, 142, 44, 264 } },
        { &notificationButton (editor), { 930, 6, 24, 24 } },
    };

    for (auto size : { juce::Point<int> (960, 512), juce::Point<int> (300, 200), juce::Point<int> (2000, 1500),
                       juce::Point<int> (0, 0) })
    {
        editor.setSize (size.x, size.y);

        for (auto& row : rows)
            EXPECT_EQ (row.control->getBounds(), row.bounds) << row.control->getName() << " at " << size.toString();
    }
}
