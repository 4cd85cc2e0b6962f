/*
 * Draws the two-state push keys and returns each as one picture with the off frame above the on
 * frame. enableFrame and letteredFrame each paint one frame onto a transparent ARGB image: both
 * start from drawKeyBody, then add the bolt from boltShape or lettering from
 * ArtworkKit::textCentred. stackFrames then copies the pair onto an opaque black RGB image. On
 * frames add a radial tint and a glow that is painted on its own image, passed through
 * ArtworkKit::blurred and then composited; off frames get grey marks over a dark copy one pixel
 * lower.
 */
#include "KeySwitches.h"

#include "ArtworkKit.h"

namespace KeySwitches
{
    // Both frames share one opaque picture; the keys sit in black wells, so the ground is black.
    static juce::Image stackFrames (const juce::Image& off, const juce::Image& on)
    {
        // The size comes from the off frame alone, so the on frame must match it. Both callers
        // draw the pair at one size, so 54 by 54 frames give 54 by 108 and 96 by 54 frames give 96
        // by 108, with the on frame starting at y 54.
        juce::Image picture (juce::Image::RGB, off.getWidth(), off.getHeight() * 2, true);
        juce::Graphics g (picture);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (off, 0, 0);
        g.drawImageAt (on, 0, off.getHeight());
        return picture;
    }

    // The layers go from back to front: a black rim one pixel wider on every side, the body
    // gradient, a highlight inset by 2, then a dark outline. Each later layer paints over the one
    // before it.
    static void drawKeyBody (juce::Graphics& g, juce::Rectangle<float> key, juce::Colour top, juce::Colour bottom)
    {
        g.setColour (juce::Colour (0xff000000));
        g.fillRoundedRectangle (key.expanded (1.0f), 6.0f);

        g.setGradientFill (juce::ColourGradient (top, key.getX(), key.getY(), bottom, key.getX(), key.getBottom(), false));
        g.fillRoundedRectangle (key, 5.0f);

        // A slightly domed face: a soft highlight over the upper half.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x30ffffff), key.getX(), key.getY(),
                                                 juce::Colour (0x00ffffff), key.getX(), key.getCentreY(), false));
        g.fillRoundedRectangle (key.reduced (2.0f), 4.0f);

        g.setColour (juce::Colour (0x70000000));
        // The half-pixel inset puts the one-pixel stroke on the key's outermost pixel row instead
        // of straddling its edge.
        g.drawRoundedRectangle (key.reduced (0.5f), 5.0f, 1.0f);
    }

    // The seven points are in frame coordinates and span x 16 to 38 and y 8 to 46, so the bolt
    // sits inside the 48-pixel key that runs from 3 to 51.
    static juce::Path boltShape()
    {
        juce::Path bolt;
        bolt.startNewSubPath (31.0f, 8.0f);
        bolt.lineTo (16.0f, 30.0f);
        bolt.lineTo (25.5f, 30.0f);
        bolt.lineTo (21.0f, 46.0f);
        bolt.lineTo (38.0f, 22.5f);
        bolt.lineTo (28.5f, 22.5f);
        bolt.lineTo (34.0f, 8.0f);
        bolt.closeSubPath();
        return bolt;
    }

    static juce::Image enableFrame (bool on)
    {
        juce::Image frame (juce::Image::ARGB, 54, 54, true);
        const juce::Rectangle<float> key (3.0f, 3.0f, 48.0f, 48.0f);
        const auto bolt = boltShape();

        {
            juce::Graphics g (frame);

            if (on)
            {
                drawKeyBody (g, key, juce::Colour (0xffff6a26), juce::Colour (0xffb52a06));
                // The gradient is radial: full warm tint at the key's centre, fading to clear at
                // the distance of its top-left corner.
                g.setGradientFill (juce::ColourGradient (juce::Colour (0x90ffd080), key.getCentreX(), key.getCentreY(),
                                                         juce::Colour (0x00ff6020), key.getX(), key.getY(), true));
                g.fillRoundedRectangle (key, 5.0f);
            }
            else
            {
                drawKeyBody (g, key, juce::Colour (0xff4a4b4e), juce::Colour (0xff28292b));
                g.setColour (juce::Colour (0x80c8c8c8));
                g.drawRoundedRectangle (key.reduced (3.5f), 3.0f, 1.0f);
            }
        }

        if (on)
        {
            // The bolt is filled alone on a clear image so only its shape is blurred. The blur
            // goes down first and the sharp bolt is painted over it.
            juce::Image glow (juce::Image::ARGB, 54, 54, true);
            {
                juce::Graphics g (glow);
                g.setColour (juce::Colour (0xffffff60));
                g.fillPath (bolt);
            }
            juce::Graphics g (frame);
            g.drawImageAt (ArtworkKit::blurred (glow, 2.5f, 1.6f), 0, 0);
            // The gradient ends match the bolt's own top and bottom at y 8 and 46, giving white at
            // the tip and yellow at the foot.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, 8.0f,
                                                     juce::Colour (0xffffd21e), 0.0f, 46.0f, false));
            g.fillPath (bolt);
        }
        else
        {
            juce::Graphics g (frame);
            // A translucent black copy one pixel lower, with the grey bolt painted over it, leaves
            // a dark line along the bolt's lower edges.
            g.setColour (juce::Colour (0x80000000));
            g.fillPath (bolt, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (juce::Colour (0xff8a8b8d));
            g.fillPath (bolt);
        }

        return frame;
    }

    static juce::Image letteredFrame (const juce::String& lettering, bool on)
    {
        juce::Image frame (juce::Image::ARGB, 96, 54, true);
        const juce::Rectangle<float> key (4.0f, 4.0f, 88.0f, 46.0f);
        const auto text = ArtworkKit::textCentred (lettering, key, 13.0f);

        if (on)
        {
            // The green ring is stroked three pixels wide on its own image, blurred and laid over
            // the tinted body. It is then traced again at 1.2 pixels on the same path, so a sharp
            // line sits inside the glow.
            juce::Image halo (juce::Image::ARGB, 96, 54, true);
            {
                juce::Graphics g (halo);
                g.setColour (juce::Colour (0xff5dff3a));
                g.drawRoundedRectangle (key.reduced (1.0f), 5.0f, 3.0f);
            }

            juce::Graphics g (frame);
            drawKeyBody (g, key, juce::Colour (0xff3f9a2c), juce::Colour (0xff1d5c14));
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x7096ff70), key.getCentreX(), key.getCentreY(),
                                                     juce::Colour (0x0040a020), key.getX(), key.getY(), true));
            g.fillRoundedRectangle (key, 5.0f);
            g.drawImageAt (ArtworkKit::blurred (halo, 2.0f, 1.4f), 0, 0);
            g.setColour (juce::Colour (0xffa8ff8c));
            g.drawRoundedRectangle (key.reduced (1.0f), 5.0f, 1.2f);

            g.setColour (juce::Colour (0x60103808));
            g.fillPath (text, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (juce::Colour (0xffe2ffd6));
            g.fillPath (text);
        }
        else
        {
            juce::Graphics g (frame);
            drawKeyBody (g, key, juce::Colour (0xff48494c), juce::Colour (0xff262729));
            g.setColour (juce::Colour (0xa0000000));
            g.fillPath (text, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (juce::Colour (0xff8e8f91));
            g.fillPath (text);
        }

        return frame;
    }

    juce::Image enableKey()
    {
        // Off is passed first because stackFrames puts its first argument at the top.
        return stackFrames (enableFrame (false), enableFrame (true));
    }

    juce::Image letteredKey (const juce::String& lettering)
    {
        return stackFrames (letteredFrame (lettering, false), letteredFrame (lettering, true));
    }
}
