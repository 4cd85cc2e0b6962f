/*
 * Paints a 960 × 512 picture of rack hardware, working from the back forward. background fills the
 * chassis and draws the cabled side strips and the middle vent plate. In a second Graphics scope
 * it draws the top strip, the solo/invert panel and the fader panel. Finally it adds grain over
 * the whole image once both contexts are gone. Parts are placed with span at fixed coordinates,
 * and every random choice uses a fixed seed, so repeated runs give the same picture.
 */
#include "Background.h"

#include "ArtworkKit.h"
#include "WordMarks.h"

namespace Background
{
    static const juce::Colour chassis (0xff141517);
    static const juce::Colour panelMetal (0xff34363a);
    static const juce::Colour lettering (0xffd0d1d3);
    static const juce::Colour wellBlack (0xff000000);

    // Inclusive pixel ranges as rectangles: x from left to right, y from top to bottom.
    static juce::Rectangle<float> span (int left, int top, int right, int bottom)
    {
        // Adding 1 to right and bottom makes both end pixels part of the rectangle. For example,
        // span (4, 4, 955, 93) starts at x 4, y 4 and is 952 wide and 90 high.
        return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1).toFloat();
    }

    static void drawScratches (juce::Graphics& g, juce::Rectangle<float> area, int count, int seed)
    {
        juce::Random random (seed);

        for (auto scratch = 0; scratch < count; ++scratch)
        {
            // Starting points fall inside area, but lines may run past it. Angles stay within
            // ±0.45 rad of horizontal, lengths within 6 to 36 px, and alpha within 0.03 to 0.09.
            const auto start = juce::Point<float> (area.getX() + random.nextFloat() * area.getWidth(),
                                                   area.getY() + random.nextFloat() * area.getHeight());
            const auto angle = (random.nextFloat() - 0.5f) * 0.9f;
            const auto length = 6.0f + random.nextFloat() * 30.0f;
            const auto end = start + juce::Point<float> (std::cos (angle), std::sin (angle)) * length;

            g.setColour (juce::Colours::white.withAlpha (0.03f + random.nextFloat() * 0.06f));
            g.drawLine ({ start, end }, 0.7f);
        }
    }

    // Rubber cable leaving a connector: a dark core, a soft highlight along its upper side.
    static void drawCable (juce::Graphics& g, const juce::Path& route, float thickness, juce::Colour colour)
    {
        g.setColour (juce::Colour (0x90000000));
        // The cable is three strokes: a shadow 3 px wider shifted down and right, the body, and a
        // quarter-width highlight shifted up and left. For example, thickness 9 gives strokes of
        // 12, 9 and 2.25 px, with the highlight moved by (−1.8, −1.8).
        g.strokePath (route, juce::PathStrokeType (thickness + 3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), juce::AffineTransform::translation (1.5f, 2.5f));
        g.setColour (colour);
        g.strokePath (route, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (colour.brighter (0.9f).withAlpha (0.35f));
        g.strokePath (route, juce::PathStrokeType (thickness * 0.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (-thickness * 0.2f, -thickness * 0.2f));
    }

    static void drawJack (juce::Graphics& g, juce::Point<float> centre)
    {
        const auto nut = juce::Rectangle<float> (22.0f, 22.0f).withCentre (centre);
        juce::Path hexagon;
        // A six-sided nut of radius 11, turned by 0.3 rad, is lit by the gradient across its 22 px
        // box. It has a dark 12 px hole and a 7 px inner ring.
        hexagon.addPolygon (centre, 6, 11.0f, 0.3f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffbfc1c4), nut.getX(), nut.getY(),
                                                 juce::Colour (0xff4a4c4f), nut.getRight(), nut.getBottom(), false));
        g.fillPath (hexagon);
        g.setColour (juce::Colour (0xff0a0a0b));
        g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (centre));
        g.setColour (juce::Colour (0xff2b2c2e));
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (centre));
    }

    static void drawPlug (juce::Graphics& g, juce::Point<float> centre, bool facingLeft)
    {
        // The 24 × 14 body spans 2 to 26 px from the jack's centre on the cable's side, so it ends
        // exactly where the cable starts.
        const auto body = juce::Rectangle<float> (24.0f, 14.0f).withCentre (centre + juce::Point<float> (facingLeft ? -14.0f : 14.0f, 0.0f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffa9abae), 0.0f, body.getY(),
                                                 juce::Colour (0xff3c3e41), 0.0f, body.getBottom(), false));
        g.fillRoundedRectangle (body, 3.0f);

        for (auto ring = 0; ring < 3; ++ring)
        {
            g.setColour (juce::Colour (0x60000000));
            g.fillRect (body.getX() + 5.0f + static_cast<float> (ring) * 5.0f, body.getY(), 1.5f, body.getHeight());
        }
    }

    static void drawEdgeCabling (juce::Graphics& g, juce::Rectangle<float> area, bool leftEdge, int seed)
    {
        ArtworkKit::drawPanel (g, area, juce::Colour (0xff2a2c2f), false);

        const juce::Colour cableColours[] { juce::Colour (0xff1c1d1f), juce::Colour (0xff3a1512),
                                            juce::Colour (0xff1c1d1f), juce::Colour (0xff13233a) };
        juce::Random random (seed);
        // Jacks sit 18 px in from the strip's inner edge. Cable ends go to x −30 or 990, outside
        // the 960 px picture, so the cables run off the image.
        const auto jackX = leftEdge ? area.getRight() - 18.0f : area.getX() + 18.0f;
        const auto outside = leftEdge ? -30.0f : 990.0f;

        for (auto jack = 0; jack < 4; ++jack)
        {
            // Jacks are 92 px apart, starting 48 px below the strip's top. For a strip starting at
            // y 98, they sit at 146, 238, 330 and 422.
            const juce::Point<float> centre (jackX, area.getY() + 48.0f + static_cast<float> (jack) * 92.0f);
            drawJack (g, centre);

            const auto plugEnd = centre + juce::Point<float> (leftEdge ? -26.0f : 26.0f, 0.0f);
            juce::Path route;
            route.startNewSubPath (plugEnd);
            // Each curve leaves horizontally for 30 px and then sags, ending 70 to 110 px below
            // its jack. Two random values are drawn per jack in a fixed order.
            route.cubicTo (plugEnd + juce::Point<float> (leftEdge ? -30.0f : 30.0f, 0.0f),
                           { outside * 0.5f + plugEnd.x * 0.5f, centre.y + 40.0f + random.nextFloat() * 30.0f },
                           { outside, centre.y + 70.0f + random.nextFloat() * 40.0f });
            drawCable (g, route, 9.0f, cableColours[jack]);
            // The plug is drawn after the cable so that it covers the cable's end.
            drawPlug (g, centre, leftEdge);
        }
    }

    static void drawWell (juce::Graphics& g, const juce::Path& shape)
    {
        ArtworkKit::drawRecess (g, shape, wellBlack);
    }

    static void drawLettering (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour colour)
    {
        // textFilling stretches the word to fill area exactly, and the shadow copy sits one pixel
        // lower.
        const auto outline = ArtworkKit::textFilling (text, area);
        g.setColour (juce::Colour (0xb0000000));
        g.fillPath (outline, juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (colour);
        g.fillPath (outline);
    }

    static void drawTopStrip (juce::Graphics& g)
    {
        ArtworkKit::drawPanel (g, span (4, 4, 955, 93), panelMetal, false);
        drawScratches (g, span (4, 4, 955, 93).reduced (6.0f), 50, 9);

        for (const auto screw : { juce::Point<float> (104.0f, 48.0f), juce::Point<float> (562.0f, 48.0f) })
            ArtworkKit::drawScrew (g, screw, 4.5f, 0.7f);

        juce::Path enableWell;
        enableWell.addRectangle (span (20, 16, 74, 70));
        drawWell (g, enableWell);

        // The tone-character frame: a dull green light guide around the three oblong wells.
        const auto frame = span (134, 8, 482, 79);
        // The frame is a dark fill, then a soft, wide outer glow, then a brighter green line just
        // inside the frame's edge.
        g.setColour (juce::Colour (0xff0e1510));
        g.fillRoundedRectangle (frame, 6.0f);
        g.setColour (juce::Colour (0x50648f4c));
        g.drawRoundedRectangle (frame.expanded (1.5f), 7.0f, 3.0f);
        g.setColour (juce::Colour (0xff5a7d45));
        g.drawRoundedRectangle (frame.reduced (0.5f), 6.0f, 2.0f);

        for (const auto& well : { span (144, 16, 246, 71), span (262, 16, 359, 71), span (375, 16, 472, 71) })
        {
            juce::Path shape;
            shape.addRectangle (well);
            drawWell (g, shape);
        }

        juce::Path hole;
        hole.addEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre ({ 503.5f, 44.0f }));
        ArtworkKit::drawRecess (g, hole, juce::Colour (0xff08080a));

        // Vent slots under the logo.
        for (auto x = 604; x + 2 < 952; x += 7)
        {
            // A slot starts every 7 px as long as the 3 px slot ends before x 952. x therefore
            // runs from 604 to 947, giving 50 slots, each with a one-row light edge at y 84.
            g.setColour (juce::Colour (0xff0b0b0c));
            g.fillRect (span (x, 71, x + 2, 83));
            g.setColour (juce::Colour (0x40ffffff));
            g.fillRect (span (x, 84, x + 2, 84));
        }
    }

    static void drawSoloInvertPanel (juce::Graphics& g)
    {
        ArtworkKit::drawPanel (g, span (108, 98, 551, 503), panelMetal, true);
        drawScratches (g, span (108, 98, 551, 503).reduced (6.0f), 70, 3);

        // Each plate gets a light gradient and a dark frame. Its letter is centred at a 40 px
        // height rather than stretched.
        for (const auto& [letter, plate] : { std::pair { "L", span (176, 108, 234, 156) },
                                             std::pair { "R", span (425, 108, 483, 156) } })
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffdcdad3), plate.getX(), plate.getY(),
                                                     juce::Colour (0xffa9a79f), plate.getRight(), plate.getBottom(), false));
            g.fillRect (plate);
            g.setColour (juce::Colour (0x50000000));
            g.drawRect (plate, 1.0f);
            const auto outline = ArtworkKit::textCentred (letter, plate, 40.0f);
            g.setColour (juce::Colour (0xff1b1c1e));
            g.fillPath (outline);
        }

        WordMarks::drawMakerMark (g, span (273, 117, 387, 147));

        // A 4 px light divider separates the two halves, with a 1 px shadow column at x 332.
        g.setColour (juce::Colour (0xffa2a4a8));
        g.fillRect (span (328, 160, 331, 490));
        g.setColour (juce::Colour (0x60000000));
        g.fillRect (span (332, 160, 332, 490));

        // The four round wells are 137 × 138 px, so the ellipses are very slightly taller than
        // wide, and half the width serves as the tick radius.
        for (const auto& well : { span (138, 177, 274, 314), span (386, 177, 522, 314),
                                  span (138, 338, 274, 476), span (386, 338, 522, 476) })
        {
            juce::Path shape;
            shape.addEllipse (well);
            drawWell (g, shape);

            const auto centre = well.getCentre();
            const auto radius = well.getWidth() * 0.5f;

            // Angles are in radians and y points down, so 0.75 puts a tick below and to the right
            // of the well, and 2.39 puts one below and to the left. Each tick runs from 4 to 11 px
            // outside the rim.
            for (const auto angle : { 0.75f, 2.39f })
            {
                const juce::Point<float> direction (std::cos (angle), std::sin (angle));
                g.setColour (lettering.withAlpha (0.8f));
                g.drawLine ({ centre + direction * (radius + 4.0f), centre + direction * (radius + 11.0f) }, 2.0f);
            }
        }
    }

    // The narrow middle plate: a grille of vent slots between the two working panels.
    static void drawVentPlate (juce::Graphics& g)
    {
        const auto plate = span (557, 98, 654, 503);
        ArtworkKit::drawPanel (g, plate, juce::Colour (0xff26282b), true);
        drawScratches (g, plate.reduced (6.0f), 20, 13);

        // A row is added every 9 px as long as its 5 px slot ends before y 474. y therefore runs
        // from 130 to 463, giving 38 rows in two columns: 76 slots of 27 × 5 px.
        for (auto y = 130; y + 4 < 474; y += 9)
        {
            for (const auto left : { 575, 610 })
            {
                juce::Path slot;
                slot.addRoundedRectangle (span (left, y, left + 26, y + 4), 2.0f);
                ArtworkKit::drawRecess (g, slot, juce::Colour (0xff060607));
            }
        }
    }

    static void drawFaderSlot (juce::Graphics& g, int grooveLeft)
    {
        // The surround is 29 px wide, reaching from 10 px left of the groove's left edge to 18 px
        // right of it.
        const auto surround = span (grooveLeft - 10, 146, grooveLeft + 18, 398);
        juce::Path recess;
        recess.addRoundedRectangle (surround, 4.0f);
        ArtworkKit::drawRecess (g, recess, juce::Colour (0xff1d1e20));

        g.setColour (wellBlack);
        // A black groove 9 px wide, with a faint light column on its right.
        g.fillRect (span (grooveLeft, 154, grooveLeft + 8, 390));
        g.setColour (juce::Colour (0x30ffffff));
        g.fillRect (span (grooveLeft + 9, 154, grooveLeft + 9, 390));

        // Scale marks at both sides of the slot, every tenth of the travel.
        for (auto mark = 0; mark <= 10; ++mark)
        {
            // Eleven marks run from y 174 to 360 in steps of 18.6 px. Marks 0, 5 and 10 are 8 px
            // long and the rest are 5 px, each placed 4 px outside the surround.
            const auto y = 174.0f + static_cast<float> (mark) * 18.6f;
            const auto length = mark % 5 == 0 ? 8.0f : 5.0f;
            g.setColour (lettering.withAlpha (0.55f));
            g.fillRect (surround.getX() - 4.0f - length, y, length, 1.0f);
            g.fillRect (surround.getRight() + 4.0f, y, length, 1.0f);
        }
    }

    static void drawReadoutWindow (juce::Graphics& g, juce::Rectangle<float> window)
    {
        // Two frames, 3 px and then 2 px around the window, form a light bezel and a dark gap
        // around the black window.
        g.setColour (juce::Colour (0xff505256));
        g.fillRoundedRectangle (window.expanded (3.0f), 3.0f);
        g.setColour (juce::Colour (0xff17181a));
        g.fillRoundedRectangle (window.expanded (2.0f), 2.0f);
        g.setColour (wellBlack);
        g.fillRect (window);
    }

    static void drawFaderPanel (juce::Graphics& g)
    {
        ArtworkKit::drawPanel (g, span (660, 98, 899, 503), panelMetal, true);
        drawScratches (g, span (660, 98, 899, 503).reduced (6.0f), 40, 5);

        drawLettering (g, "SIDE", span (696, 108, 731, 121), lettering);
        drawLettering (g, "MID", span (700, 418, 727, 431), lettering);
        drawLettering (g, "OUTPUT", span (810, 419, 869, 432), lettering);

        drawFaderSlot (g, 708);
        drawFaderSlot (g, 835);

        // Dashes start every 6 px and are 4 px wide, clipped to end at x 830. The last one starts
        // at 829 and is only 2 px wide.
        for (auto x = 697; x <= 830; x += 6)
        {
            g.setColour (lettering.withAlpha (0.85f));
            g.fillRect (span (x, 270, juce::jmin (x + 3, 830), 271));
        }

        drawReadoutWindow (g, span (680, 461, 751, 490));
        drawReadoutWindow (g, span (800, 461, 879, 490));
    }

    juce::Image background()
    {
        juce::Image picture (juce::Image::RGB, 960, 512, true);

        {
            // Each Graphics lives in its own block, so it is destroyed before addGrain writes the
            // pixels directly.
            juce::Graphics g (picture);
            g.fillAll (chassis);
            drawEdgeCabling (g, span (4, 98, 100, 503), true, 11);
            drawEdgeCabling (g, span (907, 98, 955, 503), false, 23);
            drawVentPlate (g);
        }

        {
            juce::Graphics g (picture);
            drawTopStrip (g);
            drawSoloInvertPanel (g);
            drawFaderPanel (g);
        }

        // Grain is applied last so that it covers every drawn part. The black wells stay black
        // because the grain only scales existing values.
        ArtworkKit::addGrain (picture, picture.getBounds(), 0.12f, 7);

        return picture;
    }
}
