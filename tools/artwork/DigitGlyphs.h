#pragma once

#include <juce_graphics/juce_graphics.h>

/** The amber LED glyphs of the readouts, on a transparent ground. */
namespace DigitGlyphs
{
    /** 16 by 242: eleven 16 by 22 cells, the digits 0 to 9 and then the minus sign. */
    juce::Image strip();

    /** 8 by 22: the decimal point, its bottom level with the digits'. */
    juce::Image dot();
}
