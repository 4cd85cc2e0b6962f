/*
 * Builds the editor. It picks an installed default typeface for the interface language, makes a
 * fader or switch for each known parameter ID, sets up the logo and the update badge, then fixes
 * the size and starts the sync timer. Controls are heap-made raw pointers named after their
 * parameter, which is how the listeners find that parameter again. The destructor stops the timer,
 * detaches the look-and-feels and deletes the controls before the look-and-feel members are
 * destroyed.
 */
#include "editor/VorlithAudioProcessorEditor.h"

#include "editor/DialogTexts.h"
#include "editor/EditorPlatform.h"
#include "editor/InstalledTypeface.h"
#include "editor/InterfaceLanguage.h"

#include <BinaryData.h>

VorlithAudioProcessorEditor::VorlithAudioProcessorEditor (VorlithAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
{
    // The About box and the update notice have no look-and-feel of their own, so the default
    // one must carry a typeface with the glyphs of a Chinese or Japanese interface, and with
    // those of their Latin texts too. A name that is not installed would leave every text of the
    // default look-and-feel without glyphs, and the choice outlives the editor, so only
    // installed faces are ever set.
    const auto language = EditorPlatform::getDisplayLanguage();
    // The wanted family, its fontconfig language and the dialog characters feed the search. For
    // any other language the first two are empty, so the choice is empty and applyTo leaves the
    // default typeface alone.
    InstalledTypeface::find (InterfaceLanguage::defaultSansSerifTypefaceFor (language),
                             InterfaceLanguage::fontLanguageFor (language),
                             DialogTexts::charactersToCover())
        .applyTo (juce::LookAndFeel::getDefaultLookAndFeel());

    // Both faders share this look-and-feel, so it is made before the parameter loop.
    sliderLookAndFeel = std::make_unique<CustomLookAndFeel>();
    sliderLookAndFeel->applyColourScheme();

    // The left and right switches share the solo and invert looks, so these are made once here;
    // the other looks are made only when their parameter turns up.
    soloButtonLookAndFeel = std::make_unique<CustomLookAndFeel_SoloBtn>();
    invertButtonLookAndFeel = std::make_unique<CustomLookAndFeel_InvertBtn>();

    // Controls are made only for the IDs listed below. A float parameter of any other ID is
    // skipped silently, while an unknown switch ID raises a warning box.
    for (auto* parameter : audioProcessor.getParameters())
    {
        if (auto* fader = dynamic_cast<juce::AudioParameterFloat*> (parameter))
        {
            if (fader->paramID == "vlSide")
                makeFader (*fader, sideSlider);
            else if (fader->paramID == "vlOutput")
                makeFader (*fader, outputSlider);
        }

        if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
        {
            const auto& id = toggle->paramID;

            if (id == "vlEnable")
            {
                enableButtonLookAndFeel = std::make_unique<CustomLookAndFeel_EnableBtn>();
                makeSwitch (*toggle, enableButton, true, *enableButtonLookAndFeel);
            }
            else if (id == "vlNormal")
            {
                normalButtonLookAndFeel = std::make_unique<CustomLookAndFeel_NormalBtn>();
                makeSwitch (*toggle, normalButton, false, *normalButtonLookAndFeel);
            }
            else if (id == "vlTypeA")
            {
                typeAButtonLookAndFeel = std::make_unique<CustomLookAndFeel_TypeABtn>();
                makeSwitch (*toggle, typeAButton, false, *typeAButtonLookAndFeel);
            }
            else if (id == "vlTypeN")
            {
                typeNButtonLookAndFeel = std::make_unique<CustomLookAndFeel_TypeNBtn>();
                makeSwitch (*toggle, typeNButton, false, *typeNButtonLookAndFeel);
            }
            else if (id == "vlSoloL")
                makeSwitch (*toggle, soloLButton, false, *soloButtonLookAndFeel);
            else if (id == "vlSoloR")
                makeSwitch (*toggle, soloRButton, false, *soloButtonLookAndFeel);
            else if (id == "vlInvertL")
                makeSwitch (*toggle, invertLButton, false, *invertButtonLookAndFeel);
            else if (id == "vlInvertR")
                makeSwitch (*toggle, invertRButton, false, *invertButtonLookAndFeel);
            else
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                        "ParamError", "paramID : " + id, {});
        }
    }

    addAndMakeVisible (logoButton);
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setToggleState (true, juce::dontSendNotification);
    logoButton.addListener (this);
    setUpPictureButton (logoButton);
    logoButton.setWantsKeyboardFocus (false);

    addAndMakeVisible (notificationButton);
    notificationButtonLookAndFeel = std::make_unique<CustomLookAndFeel_NoticationBtn>();
    notificationButton.setLookAndFeel (notificationButtonLookAndFeel.get());
    notificationButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    notificationButton.setToggleState (true, juce::dontSendNotification);
    notificationButton.addListener (this);
    // The badge stays hidden until the timer sees that the processor found an update.
    notificationButton.setVisible (false);
    // The badge draws itself, but an image button paints only while it holds an image.
    setUpPictureButton (notificationButton);

    // The face has a fixed size, and a 50 ms timer syncs the controls with the parameters 20 times
    // a second.
    setSize (960, 512);
    startTimer (50);
}

VorlithAudioProcessorEditor::~VorlithAudioProcessorEditor()
{
    // The timer is stopped first so that no tick reads a control that is about to be deleted.
    stopTimer();

    // The null checks cover controls whose parameter never turned up. The badge's look-and-feel
    // member is declared after the badge, so it is destroyed first; detaching the badge here keeps
    // that order harmless.
    for (auto* control : std::initializer_list<juce::Component*> { enableButton, normalButton, typeAButton,
                                                                   typeNButton, soloLButton, soloRButton,
                                                                   invertLButton, invertRButton,
                                                                   &notificationButton, outputSlider,
                                                                   sideSlider })
        if (control != nullptr)
            control->setLookAndFeel (nullptr);

    // The look-and-feel members outlive these deletions, as every control must be gone or
    // detached before the object that draws it.
    delete enableButton;
    delete normalButton;
    delete typeAButton;
    delete typeNButton;
    delete soloLButton;
    delete soloRButton;
    delete invertLButton;
    delete invertRButton;
    delete outputSlider;
    delete sideSlider;
}

// The slider gets the same 100-character name that findFloatParameterByName compares against. Its
// 0 to 1 range, in steps of 0.001, goes straight into the parameter, and an alt double-click
// resets it to 0.5.
void VorlithAudioProcessorEditor::makeFader (juce::AudioParameterFloat& parameter, juce::Slider*& member)
{
    auto* fader = new juce::Slider();
    fader->setName (parameter.getName (100));
    addAndMakeVisible (fader);
    fader->setSliderStyle (juce::Slider::LinearVertical);
    fader->addListener (this);
    fader->setRange (0.0, 1.0, 0.001);
    fader->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    fader->setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
    fader->setSliderSnapsToMousePosition (false);
    fader->setLookAndFeel (sliderLookAndFeel.get());
    member = fader;
}

// As with makeFader, the name links the button to its parameter. initialState holds only until the
// first timer tick, which shows the parameter's real state.
void VorlithAudioProcessorEditor::makeSwitch (juce::AudioParameterBool& parameter, juce::ToggleButton*& member,
                                              bool initialState, juce::LookAndFeel& switchLookAndFeel)
{
    auto* button = new juce::ToggleButton();
    button->setName (parameter.getName (100));
    addAndMakeVisible (button);
    button->setToggleState (initialState, juce::dontSendNotification);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->addListener (this);
    button->setLookAndFeel (&switchLookAndFeel);
    button->setWantsKeyboardFocus (false);
    member = button;
}

// Uses the logo picture for the normal, over and down states, at full opacity and with no tint.
// The final hit-test threshold of 0 leaves the whole button area clickable.
void VorlithAudioProcessorEditor::setUpPictureButton (juce::ImageButton& button)
{
    auto logo = juce::ImageCache::getFromMemory (BinaryData::logoImage_png, BinaryData::logoImage_pngSize);
    const auto transparent = juce::Colour (0x00000000);

    button.setImages (false, false, false,
                      logo, 1.0f, transparent,
                      logo, 1.0f, transparent,
                      logo, 1.0f, transparent,
                      0.0f);
}
