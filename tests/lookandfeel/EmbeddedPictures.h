/*
 * Lists the eleven pictures compiled into BinaryData, along with the size and alpha facts the
 * tests check them against, and decodes a picture through JUCE's image cache. embeddedPictures
 * builds its table once as a function-local static and returns a reference, so entries and their
 * indices stay fixed. Other tests pick entries by index, with 6 and 7 being the two lamp pictures.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

#include <array>

// The eleven embedded pictures with the facts the editor's layout depends on.
struct EmbeddedPicture
{
    // Used only to label failure messages.
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
    bool opaque; // PNG colour type 2 (RGB) when true, 6 (RGBA) when false
};

// Order matters: callers index this array directly.
inline const std::array<EmbeddedPicture, 11>& embeddedPictures()
{
    static const std::array<EmbeddedPicture, 11> pictures { {
        { "backgroundImage", BinaryData::backgroundImage_png, BinaryData::backgroundImage_pngSize, 960, 512, true },
        { "logoImage", BinaryData::logoImage_png, BinaryData::logoImage_pngSize, 331, 56, false },
        { "enableButtonImage", BinaryData::enableButtonImage_png, BinaryData::enableButtonImage_pngSize, 54, 108, true },
        { "normalButtonImage", BinaryData::normalButtonImage_png, BinaryData::normalButtonImage_pngSize, 96, 108, true },
        { "typeAButtonImage", BinaryData::typeAButtonImage_png, BinaryData::typeAButtonImage_pngSize, 96, 108, true },
        { "typeNButtonImage", BinaryData::typeNButtonImage_png, BinaryData::typeNButtonImage_pngSize, 96, 108, true },
        { "soloButtonImage", BinaryData::soloButtonImage_png, BinaryData::soloButtonImage_pngSize, 138, 276, false },
        { "invertButtonImage", BinaryData::invertButtonImage_png, BinaryData::invertButtonImage_pngSize, 138, 276, false },
        { "faderKnobImage", BinaryData::faderKnobImage_png, BinaryData::faderKnobImage_pngSize, 44, 68, false },
        { "digitStripImage", BinaryData::digitStripImage_png, BinaryData::digitStripImage_pngSize, 16, 242, false },
        { "digitDotImage", BinaryData::digitDotImage_png, BinaryData::digitDotImage_pngSize, 8, 22, false },
    } };
    return pictures;
}

// Decoding goes through ImageCache, so repeated calls with the same data may return the same
// shared image. Callers only read pixels and must not draw into the result. Undecodable bytes
// yield an invalid Image.
inline juce::Image decodedPicture (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
