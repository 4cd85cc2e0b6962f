#pragma once

#include "editor/CustomLookAndFeel.h"
#include "editor/CustomLookAndFeel_NoticationBtn.h"
#include "editor/PictureSwitchLookAndFeels.h"
#include "processor/VorlithAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The plug-in window: a fixed 960 by 512 face of pictures with eight picture switches, two
    picture faders with digit readouts, a logo that opens the About box and an update badge.

    Where the members live: VorlithAudioProcessorEditor.cpp holds construction and the making of
    the controls; EditorLayout.cpp resized and paint; DigitReadout.cpp the readouts' drawing;
    ParameterBinding.cpp the listeners, the timer and the switches' rules; AboutBox.cpp the
    About box and the update notice.
*/
class VorlithAudioProcessorEditor : public juce::AudioProcessorEditor
    , public juce::Slider::Listener
    , public juce::Timer
    , public juce::Button::Listener
{
public:
    explicit VorlithAudioProcessorEditor (VorlithAudioProcessor&);
    ~VorlithAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    void timerCallback() override;

    void buttonClicked (juce::Button*) override;

    /** Draws a number right-aligned in a field of fieldWidth glyph cells (at most 9) whose first
        cell starts at x, as an integer (truncated) or with one decimal.
    */
    void drawNumber (juce::Graphics&, int x, bool asInteger, int fieldWidth, double value);

    /** Draws one readout character at x: a digit, the minus sign, or the decimal point; any
        other character shows as the digit 0.
    */
    void drawDigitGlyph (juce::Graphics&, int x, char character);

    /** The first parameter, in host order, whose name equals the control's name, if that one is
        a float parameter.
    */
    juce::AudioParameterFloat* findFloatParameterByName (juce::Component*);

    /** The first parameter, in host order, whose name equals the control's name, if that one is
        a switch.
    */
    juce::AudioParameterBool* findBoolParameterByName (juce::Component*);

    /** Offers the newer version when the update check found one, otherwise shows the About box. */
    void showAboutOrUpdateNotice();

private:
    void makeFader (juce::AudioParameterFloat&, juce::Slider*& member);
    void makeSwitch (juce::AudioParameterBool&, juce::ToggleButton*& member, bool initialState,
                     juce::LookAndFeel&);

    void setUpPictureButton (juce::ImageButton&);

    void radioStep (juce::AudioParameterBool& clicked, juce::Button& firstPartner,
                    juce::Button& secondPartner);
    void soloStep (juce::AudioParameterBool& clicked, bool newState, juce::Button& partner);
    void switchOffIfOn (juce::Button& partner);

    void showAboutBox (const juce::String& title, const juce::String& text);
    void updateNoticeClosed (int result, const juce::String& title, const juce::String& text);
    void aboutClosed (int result);

    VorlithAudioProcessor& audioProcessor;

    std::unique_ptr<CustomLookAndFeel> sliderLookAndFeel;

    juce::Slider* sideSlider = nullptr;
    juce::Slider* outputSlider = nullptr;

    juce::ToggleButton* enableButton = nullptr;
    juce::ToggleButton* normalButton = nullptr;
    juce::ToggleButton* typeAButton = nullptr;
    juce::ToggleButton* typeNButton = nullptr;
    juce::ToggleButton* soloLButton = nullptr;
    juce::ToggleButton* soloRButton = nullptr;
    juce::ToggleButton* invertLButton = nullptr;
    juce::ToggleButton* invertRButton = nullptr;

    std::unique_ptr<CustomLookAndFeel_EnableBtn> enableButtonLookAndFeel;
    std::unique_ptr<CustomLookAndFeel_NormalBtn> normalButtonLookAndFeel;
    std::unique_ptr<CustomLookAndFeel_TypeABtn> typeAButtonLookAndFeel;
    std::unique_ptr<CustomLookAndFeel_TypeNBtn> typeNButtonLookAndFeel;
    std::unique_ptr<CustomLookAndFeel_SoloBtn> soloButtonLookAndFeel;
    std::unique_ptr<CustomLookAndFeel_InvertBtn> invertButtonLookAndFeel;

    juce::ImageButton logoButton;

    // Until the first tick the faders stand at 0, so the readouts start with what 0 shows.
    double sideReadoutValue = 0.0;
    double outputReadoutValue = -6.0;

    juce::ImageButton notificationButton;
    std::unique_ptr<CustomLookAndFeel_NoticationBtn> notificationButtonLookAndFeel;

    std::unique_ptr<juce::AlertWindow> updateNoticeWindow;
    std::unique_ptr<juce::AlertWindow> aboutWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlithAudioProcessorEditor)
};
