/*
 * Supplies the drawing steps shared by the artwork pictures: text turned into paths, a
 * premultiplied Gaussian blur, seeded grain written straight into pixels, and painted hardware
 * details such as screws, panels and recesses. The text helpers lay glyphs out at the origin and
 * then move or scale the resulting path, so callers receive finished geometry. The hardware
 * helpers only issue calls on the Graphics they are given, and they change its current colour or
 * fill.
 */
#include "ArtworkKit.h"

#include <array>
#include <vector>

namespace ArtworkKit
{
    juce::Font letteringFont (float height, int styleFlags)
    {
        // The result depends on the fonts installed on the machine that runs the generator, so
        // lettering can differ between machines.
        return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, styleFlags);
    }

    static juce::Path textOutline (const juce::String& text, float height, int styleFlags)
    {
        // The text is laid out with its baseline at y = 0, so most of the outline lies above the
        // origin and callers must reposition it.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (letteringFont (height, styleFlags), text, 0.0f, 0.0f);

        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    juce::Path textFilling (const juce::String& text, juce::Rectangle<float> area, int styleFlags)
    {
        // The 64 px height only sets the resolution of the glyph outlines. Because
        // preserveProportions is false, the transform maps the ink bounds exactly onto area, so a
        // wide area stretches the letters.
        auto outline = textOutline (text, 64.0f, styleFlags);
        outline.applyTransform (outline.getTransformToScaleToFit (area, false));
        return outline;
    }

    juce::Path textCentred (const juce::String& text, juce::Rectangle<float> area, float height, int styleFlags)
    {
        auto outline = textOutline (text, height, styleFlags);
        // The outline is shifted by the difference between the two centres. For example, ink
        // centred at (20, −15) in an area centred at (100, 50) moves by (80, 65). The ink itself
        // is centred, not the font's line box.
        const auto bounds = outline.getBounds();
        outline.applyTransform (juce::AffineTransform::translation (area.getCentreX() - bounds.getCentreX(),
                                                                    area.getCentreY() - bounds.getCentreY()));
        return outline;
    }

    // A separable Gaussian blur of the premultiplied pixels; every read is bounds-checked, so the
    // picture's edges behave as if surrounded by transparency.
    juce::Image blurred (const juce::Image& picture, float radius, float strength)
    {
        const auto source = picture.convertedToFormat (juce::Image::ARGB);
        const auto width = source.getWidth();
        const auto height = source.getHeight();
        // The kernel reaches two radii in each direction. For example, radius 3 gives a reach of 6
        // and 13 weights.
        const auto reach = static_cast<int> (std::ceil (radius * 2.0f));

        std::vector<float> weights;
        auto total = 0.0f;

        for (auto offset = -reach; offset <= reach; ++offset)
        {
            weights.push_back (std::exp (-static_cast<float> (offset * offset) / (2.0f * radius * radius)));
            total += weights.back();
        }

        // Normalising makes the weights sum to 1, so a uniform interior region keeps exactly its
        // value.
        for (auto& weight : weights)
            weight /= total;

        using Channels = std::array<float, 4>;
        const auto index = [width] (int x, int y) { return static_cast<size_t> (y * width + x); };
        std::vector<Channels> original (static_cast<size_t> (width * height));
        std::vector<Channels> across (original.size());

        {
            const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);

            for (auto y = 0; y < height; ++y)
            {
                for (auto x = 0; x < width; ++x)
                {
                    // PixelARGB holds premultiplied channels, so colour is summed already weighted
                    // by alpha, and transparent pixels add no colour.
                    const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
                    original[index (x, y)] = { static_cast<float> (pixel->getAlpha()), static_cast<float> (pixel->getRed()),
                                               static_cast<float> (pixel->getGreen()), static_cast<float> (pixel->getBlue()) };
                }
            }
        }

        const auto blurLine = [&] (const std::vector<Channels>& from, std::vector<Channels>& to, bool horizontal) {
            for (auto y = 0; y < height; ++y)
            {
                for (auto x = 0; x < width; ++x)
                {
                    Channels sum {};

                    for (auto offset = -reach; offset <= reach; ++offset)
                    {
                        const auto sx = horizontal ? x + offset : x;
                        const auto sy = horizontal ? y : y + offset;

                        if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                            continue;

                        const auto weight = weights[static_cast<size_t> (offset + reach)];

                        for (size_t channel = 0; channel < 4; ++channel)
                            sum[channel] += from[index (sx, sy)][channel] * weight;
                    }

                    to[index (x, y)] = sum;
                }
            }
        };

        std::vector<Channels> result (original.size());
        // A horizontal pass writes into across, then a vertical pass writes into result. This
        // takes two passes of 2·reach+1 taps instead of one square kernel.
        blurLine (original, across, true);
        blurLine (across, result, false);

        juce::Image blurredImage (juce::Image::ARGB, width, height, true);
        const juce::Image::BitmapData pixels (blurredImage, juce::Image::BitmapData::writeOnly);

        for (auto y = 0; y < height; ++y)
        {
            for (auto x = 0; x < width; ++x)
            {
                const auto& value = result[index (x, y)];
                // strength scales alpha and colour alike, and alpha is clamped to 255. For
                // example, strength 2 turns a blurred alpha of 100 into 200.
                const auto alpha = juce::jlimit (0.0f, 255.0f, value[0] * strength);
                const auto channel = [alpha, strength] (float premultiplied) {
                    // Each colour channel is clamped to the new alpha so the pixel remains valid
                    // premultiplied data.
                    return static_cast<juce::uint8> (juce::roundToInt (juce::jlimit (0.0f, alpha, premultiplied * strength)));
                };

                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))
                    ->setARGB (static_cast<juce::uint8> (juce::roundToInt (alpha)), channel (value[1]), channel (value[2]), channel (value[3]));
            }
        }

        return blurredImage;
    }

    void addGrain (juce::Image& image, juce::Rectangle<int> area, float amount, int seed)
    {
        juce::Random random (seed);
        // There is one streak offset per image row, all drawn before any pixel noise, so the whole
        // random sequence is fixed by seed. Rows of area index this vector, so area must lie
        // within the image's height.
        std::vector<float> streaks (static_cast<size_t> (image.getHeight()));

        for (auto& streak : streaks)
            streak = (random.nextFloat() - 0.5f) * amount * 0.6f;

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (auto y = area.getY(); y < area.getBottom(); ++y)
        {
            for (auto x = area.getX(); x < area.getRight(); ++x)
            {
                // Scaling rather than offsetting keeps black wells black.
                const auto colour = pixels.getPixelColour (x, y);
                // With amount 0.12, the pixel noise stays within ±0.06 and the streak within
                // ±0.036. The scale therefore stays between 0.904 and 1.096.
                const auto scale = 1.0f + (random.nextFloat() - 0.5f) * amount + streaks[static_cast<size_t> (y)];
                const auto channel = [scale] (juce::uint8 value) {
                    return static_cast<juce::uint8> (juce::jlimit (0.0f, 255.0f, static_cast<float> (value) * scale));
                };
                pixels.setPixelColour (x, y, juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), colour.getAlpha()));
            }
        }
    }

    void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
    {
        const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

        g.setColour (juce::Colour (0x90000000));
        // The shadow sits down and to the right of the head and is slightly larger than it.
        g.fillEllipse (head.translated (0.8f, 1.2f).expanded (0.6f));

        // Shading from light upper-left to dark lower-right makes the head look domed.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb4b6b8), head.getX(), head.getY(),
                                                 juce::Colour (0xff3c3e40), head.getRight(), head.getBottom(), false));
        g.fillEllipse (head);

        g.setColour (juce::Colour (0xff1a1b1c));
        g.drawEllipse (head, 0.8f);

        // The slot spans 80 % of the radius on each side of the centre. For example, radius 4.5 at
        // angle 0 gives a line from x − 3.6 to x + 3.6 that is 1.575 px thick.
        const auto dx = std::cos (slotAngle) * radius * 0.8f;
        const auto dy = std::sin (slotAngle) * radius * 0.8f;
        g.setColour (juce::Colour (0xff202122));
        g.drawLine (centre.x - dx, centre.y - dy, centre.x + dx, centre.y + dy, radius * 0.35f);
        g.setColour (juce::Colour (0x50ffffff));
        // A thin light line, offset down and to the right, reads as the slot's lit edge.
        g.drawLine (centre.x - dx + 0.5f, centre.y - dy + 0.7f, centre.x + dx + 0.5f, centre.y + dy + 0.7f, 0.6f);
    }

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, bool screws)
    {
        g.setColour (juce::Colour (0xc0000000));
        g.fillRoundedRectangle (area.translated (1.5f, 2.5f), 5.0f);

        g.setGradientFill (juce::ColourGradient (base.brighter (0.25f), area.getX(), area.getY(),
                                                 base.darker (0.35f), area.getRight(), area.getBottom(), false));
        g.fillRoundedRectangle (area, 5.0f);

        // A light outer line and a dark line just inside it form the bevel.
        g.setColour (juce::Colour (0x40ffffff));
        g.drawRoundedRectangle (area.reduced (0.5f), 5.0f, 1.0f);
        g.setColour (juce::Colour (0x80000000));
        g.drawRoundedRectangle (area.reduced (1.5f), 4.0f, 1.0f);

        if (! screws)
            return;

        const auto inset = 9.0f;
        const juce::Point<float> corners[] { { area.getX() + inset, area.getY() + inset },
                                             { area.getRight() - inset, area.getY() + inset },
                                             { area.getX() + inset, area.getBottom() - inset },
                                             { area.getRight() - inset, area.getBottom() - inset } };
        // Each corner screw is turned 1.1 rad further than the last (0.4, 1.5, 2.6, 3.7), so the
        // slots do not line up.
        auto angle = 0.4f;

        for (const auto corner : corners)
        {
            drawScrew (g, corner, 4.5f, angle);
            angle += 1.1f;
        }
    }

    void drawRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour fill)
    {
        g.setColour (juce::Colour (0x60ffffff));
        // A light copy one pixel lower shows only below the shape's bottom edge, forming the lower
        // lip.
        g.fillPath (shape, juce::AffineTransform::translation (0.0f, 1.0f));

        g.setColour (fill);
        g.fillPath (shape);

        // The clip keeps only the inner part of a 3 px stroke shifted by (1, 1.5). Along the top
        // and left edges that part falls inside the shape, giving the dark inner edge.
        // restoreState then removes the clip again.
        g.saveState();
        g.reduceClipRegion (shape);
        g.setColour (juce::Colour (0xa0000000));
        g.strokePath (shape, juce::PathStrokeType (3.0f), juce::AffineTransform::translation (1.0f, 1.5f));
        g.restoreState();
    }
}
