/*
 * Paints the update badge from fixed shapes, ignoring the image, overlay, opacity and button it is
 * given: a 24-pixel red disc, then a white bar and square that form an exclamation mark.
 */
#include "editor/CustomLookAndFeel_NoticationBtn.h"

void CustomLookAndFeel_NoticationBtn::drawImageButton (juce::Graphics& g, juce::Image*, int, int, int, int,
                                                       const juce::Colour&, float, juce::ImageButton&)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    juce::Path shape;

    g.setColour (juce::Colour (0xffff0000));
    shape.addEllipse (0.0f, 0.0f, 24.0f, 24.0f);
    g.fillPath (shape);

    // Cleared so that the white fill covers only the mark and not the disc again.
    shape.clear();
    g.setColour (juce::Colour (0xffffffff));
    shape.addRectangle (10.0f, 4.0f, 4.0f, 10.0f);
    shape.addRectangle (10.0f, 17.0f, 4.0f, 4.0f);
    g.fillPath (shape);
}
