/*
 * Binds the editor's controls to the processor's parameters in both directions. Clicks and drags
 * write parameters inside host change gestures, and the timer reads every parameter back into the
 * controls and readouts. A control finds its parameter by matching its component name against
 * parameter names, so a control that matches no parameter of the right type is ignored. Normal,
 * Type A and Type N form a radio group and the two solos exclude each other; the step helpers keep
 * this rule by switching partners off.
 */
#include "editor/VorlithAudioProcessorEditor.h"

#include "editor/ReadoutValues.h"

namespace
{
    // This is a linear scan over names cut to 100 characters, the same length the editor uses to
    // name its controls, so the first match in host order wins when names repeat.
    juce::AudioProcessorParameter* firstParameterNamed (juce::AudioProcessor& processor, const juce::String& name)
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (100) == name)
                return parameter;

        return nullptr;
    }
}

juce::AudioParameterFloat* VorlithAudioProcessorEditor::findFloatParameterByName (juce::Component* control)
{
    return dynamic_cast<juce::AudioParameterFloat*> (firstParameterNamed (processor, control->getName()));
}

juce::AudioParameterBool* VorlithAudioProcessorEditor::findBoolParameterByName (juce::Component* control)
{
    return dynamic_cast<juce::AudioParameterBool*> (firstParameterNamed (processor, control->getName()));
}

void VorlithAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // The logo and the badge are handled before any parameter lookup and never write a parameter.
    if (button == &logoButton || button == &notificationButton)
    {
        showAboutOrUpdateNotice();
        return;
    }

    auto* parameter = findBoolParameterByName (button);

    if (parameter == nullptr)
        return;

    // A radio button switches its own parameter on and both partners off. A solo button takes its
    // new toggle state and switches the other solo off, so at most one solo is on after any click.
    if (button == normalButton)
        radioStep (*parameter, *typeAButton, *typeNButton);
    else if (button == typeAButton)
        radioStep (*parameter, *normalButton, *typeNButton);
    else if (button == typeNButton)
        radioStep (*parameter, *normalButton, *typeAButton);
    else if (button == soloLButton)
        soloStep (*parameter, button->getToggleState(), *soloRButton);
    else if (button == soloRButton)
        soloStep (*parameter, button->getToggleState(), *soloLButton);
    else if (button == enableButton || button == invertLButton || button == invertRButton)
    {
        // Enable and the two invert switches copy the toggle state that the click left on the
        // button.
        parameter->beginChangeGesture();
        *parameter = button->getToggleState();
        parameter->endChangeGesture();
    }
}

// The clicked character is switched on whatever the button now shows, so a click on the one
// already on keeps it on; the timer then shows it on again.
void VorlithAudioProcessorEditor::radioStep (juce::AudioParameterBool& clicked, juce::Button& firstPartner,
                                             juce::Button& secondPartner)
{
    clicked.beginChangeGesture();

    // The value is written only when the parameter is off, but the gesture is reported either way.
    if (! clicked.get())
        clicked.setValueNotifyingHost (1.0f);

    clicked.endChangeGesture();

    switchOffIfOn (firstPartner);
    switchOffIfOn (secondPartner);
}

void VorlithAudioProcessorEditor::soloStep (juce::AudioParameterBool& clicked, bool newState, juce::Button& partner)
{
    clicked.beginChangeGesture();
    clicked = newState;
    clicked.endChangeGesture();

    switchOffIfOn (partner);
}

// Every partner of the radio group and the solo pair gets its own gesture, even when it stays
// as it is, so that the host sees one gesture per touched parameter.
void VorlithAudioProcessorEditor::switchOffIfOn (juce::Button& partner)
{
    auto* parameter = findBoolParameterByName (&partner);
    jassert (parameter != nullptr);

    parameter->beginChangeGesture();

    if (parameter->get())
        parameter->setValueNotifyingHost (0.0f);

    parameter->endChangeGesture();
}

void VorlithAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto* parameter = findFloatParameterByName (slider);

    if (parameter == nullptr)
        return;

    // The parameter takes the slider's 0 to 1 value as it stands: a fader at 0.25 sets 0.25, which
    // the output readout shows as -3.0.
    if (slider == sideSlider || slider == outputSlider)
        *parameter = static_cast<float> (slider->getValue());
}

// Drag start and end put the value writes of sliderValueChanged inside one host gesture per drag.
void VorlithAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = findFloatParameterByName (slider))
        parameter->beginChangeGesture();
}

void VorlithAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = findFloatParameterByName (slider))
        parameter->endChangeGesture();
}

void VorlithAudioProcessorEditor::timerCallback()
{
    const std::pair<juce::ToggleButton*, juce::AudioParameterBool*> switches[] = {
        { enableButton, audioProcessor.enableParam },
        { normalButton, audioProcessor.normalParam },
        { typeAButton, audioProcessor.typeAParam },
        { typeNButton, audioProcessor.typeNParam },
        { soloLButton, audioProcessor.soloLParam },
        { soloRButton, audioProcessor.soloRParam },
        { invertLButton, audioProcessor.invertLParam },
        { invertRButton, audioProcessor.invertRParam },
    };

    // dontSendNotification keeps buttonClicked and sliderValueChanged from firing, so this sync
    // never writes the parameters back.
    for (auto& [button, parameter] : switches)
        button->setToggleState (parameter->get(), juce::dontSendNotification);

    const auto side = audioProcessor.sideParam->get();
    sideSlider->setValue (side, juce::dontSendNotification);
    // Each readout is computed in float and kept as a double for drawing; a side value of 0.5
    // shows 100.
    sideReadoutValue = static_cast<double> (ReadoutValues::sideReadoutFor (side));

    const auto output = audioProcessor.outputParam->get();
    outputSlider->setValue (output, juce::dontSendNotification);
    outputReadoutValue = static_cast<double> (ReadoutValues::outputReadoutFor (output));

    // The controls above follow the parameters even while the editor is hidden; only the badge and
    // the repaint wait until it shows.
    if (isShowing())
    {
        notificationButton.setVisible (audioProcessor.updateAvailable.load());
        repaint();
    }
}
