/*
 * Tests how the editor's switches and faders write to the processor's parameters, judged by the
 * begin, set and end events a HostRecorder logs as strings such as "set Type A 1.000". The fixture
 * stops the editor's timer, so each test ticks the editor itself with timerCallback. automate puts
 * parameters into a starting state, shows it and clears the log. click and drag then act on a
 * control and return only the events that action caused. Expected event lists are built from
 * gesture and gestureSetting and joined with operator+, and most tests run one table row per
 * starting state.
 */
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace EditorTestSupport;

namespace
{
    using Events = std::vector<std::string>;

    class EditorBinding : public ::testing::Test
    {
    protected:
        // Declared in this order so the processor exists before the editor and the recorder, which
        // are both built on it, and is destroyed after them.
        VorlithAudioProcessor processor;
        VorlithAudioProcessorEditor editor { processor };
        HostRecorder host { processor };

        // The tests tick the editor themselves, so that no tick falls between a state they set
        // up and the click that follows.
        void SetUp() override
        {
            editor.stopTimer();
            // Delivers messages already queued during construction, so none of them lands inside a
            // test's first click.
            dispatchPendingMessages();
        }

        // Sets switches as host automation would, shows them, and forgets what the host saw.
        void automate (std::initializer_list<std::pair<juce::AudioParameterBool*, bool>> values)
        {
            for (auto& [parameter, on] : values)
                parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);

            // The tick makes the buttons show the new values, and take drops the set events that
            // setValueNotifyingHost caused, so a following click returns only its own events.
            editor.timerCallback();
            host.take();
        }

        Events click (const char* name)
        {
            // triggerClick posts the click as a message, so it takes effect only when pending
            // messages are dispatched on the next line.
            dynamic_cast<juce::Button&> (child (editor, name)).triggerClick();
            dispatchPendingMessages();
            return host.take();
        }

        juce::Slider& fader (const char* name)
        {
            return dynamic_cast<juce::Slider&> (child (editor, name));
        }

        // Builds a left-button event with one click and full pressure. It counts as dragged
        // whenever position differs from downPosition, which is how the slider tells a drag from a
        // press.
        juce::MouseEvent mouseAt (juce::Slider& slider, juce::Point<float> position, juce::Point<float> downPosition)
        {
            return { juce::Desktop::getInstance().getMainMouseSource(), position,
                     juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     &slider, &slider, juce::Time::getCurrentTime(), downPosition, juce::Time::getCurrentTime(),
                     1, position != downPosition };
        }

        // Presses the fader at downY, moves by these vertical steps and lets go.
        Events drag (const char* name, std::initializer_list<float> yOffsets, float downY = 132.0f)
        {
            auto& slider = fader (name);
            // With the default downY, the drag tests below expect the press to take hold of the
            // knob; AClickAwayFromTheKnobDoesNotMoveIt passes other heights.
            const juce::Point<float> down { 22.0f, downY };

            slider.mouseDown (mouseAt (slider, down, down));

            for (auto offset : yOffsets)
                slider.mouseDrag (mouseAt (slider, down.translated (0.0f, offset), down));

            // Releases at the last offset, so yOffsets must not be empty: std::prev on the end of
            // an empty list is undefined.
            slider.mouseUp (mouseAt (slider, down.translated (0.0f, *std::prev (yOffsets.end())), down));
            dispatchPendingMessages();
            return host.take();
        }
    };

    // A touch that writes nothing, such as a switch that already had the wanted value.
    Events gesture (const char* name)
    {
        return { std::string ("begin ") + name, std::string ("end ") + name };
    }

    // A touch with one write; value is the text the recorder logs, with three decimals, for
    // example "0.000".
    Events gestureSetting (const char* name, const char* value)
    {
        return { std::string ("begin ") + name, std::string ("set ") + name + " " + value, std::string ("end ") + name };
    }

    // Takes a by value and appends b, so chains like gesture (x) + gesture (y) build a new list
    // without changing their operands.
    Events operator+ (Events a, const Events& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }
}

TEST_F (EditorBinding, RadioGroupTouchesAllThreeCharactersInTurn)
{
    struct Row
    {
        const char* description;
        bool normal, typeA, typeN;
        const char* clicked;
        Events expected;
        bool normalAfter, typeAAfter, typeNAfter;
    };

    // Every click touches all three switches: the clicked one first, then the other two in the
    // order Normal, Type A, Type N. A switch is written only if its value changes. In row one,
    // Normal is on and Type A is clicked: Type A is set to 1, Normal to 0, and Type N, already
    // off, gets a bare gesture. Clicking a switch that is already on, as in row two, leaves it on.
    const Row rows[] = {
        { "Type A over Normal", true, false, false, "Type A",
          gestureSetting ("Type A", "1.000") + gestureSetting ("Normal", "0.000") + gesture ("Type N"), false, true, false },
        { "Type A again", false, true, false, "Type A",
          gesture ("Type A") + gesture ("Normal") + gesture ("Type N"), false, true, false },
        { "Normal over automated Normal and Type N", true, false, true, "Normal",
          gesture ("Normal") + gesture ("Type A") + gestureSetting ("Type N", "0.000"), true, false, false },
        { "Type N over all three", true, true, true, "Type N",
          gesture ("Type N") + gestureSetting ("Normal", "0.000") + gestureSetting ("Type A", "0.000"), false, false, true },
        { "Normal from none", false, false, false, "Normal",
          gestureSetting ("Normal", "1.000") + gesture ("Type A") + gesture ("Type N"), true, false, false },
    };

    for (auto& row : rows)
    {
        // All three are automated on each row, so every row starts from its own state and not from
        // the previous row's result.
        automate ({ { processor.normalParam, row.normal }, { processor.typeAParam, row.typeA }, { processor.typeNParam, row.typeN } });

        EXPECT_EQ (click (row.clicked), row.expected) << row.description;
        EXPECT_EQ (processor.normalParam->get(), row.normalAfter) << row.description;
        EXPECT_EQ (processor.typeAParam->get(), row.typeAAfter) << row.description;
        EXPECT_EQ (processor.typeNParam->get(), row.typeNAfter) << row.description;

        // The parameter changes only reach the buttons on a tick, so the clicked button's toggle
        // state is checked after one.
        editor.timerCallback();
        EXPECT_EQ (dynamic_cast<juce::Button&> (child (editor, row.clicked)).getToggleState(), true) << row.description;
    }
}

TEST_F (EditorBinding, SoloPairIsExclusive)
{
    struct Row
    {
        const char* description;
        bool soloL, soloR;
        const char* clicked;
        Events expected;
        bool soloLAfter, soloRAfter;
    };

    // The clicked solo flips and is written first. The other solo is then set to 0 if it was on,
    // or only touched if it was off. Clicking Solo L with both on therefore turns both off.
    const Row rows[] = {
        { "Solo L on while Solo R is on", false, true, "Solo L",
          gestureSetting ("Solo L", "1.000") + gestureSetting ("Solo R", "0.000"), true, false },
        { "Solo L off with both on", true, true, "Solo L",
          gestureSetting ("Solo L", "0.000") + gestureSetting ("Solo R", "0.000"), false, false },
        { "Solo R on alone", false, false, "Solo R", gestureSetting ("Solo R", "1.000") + gesture ("Solo L"), false, true },
        { "Solo R off alone", false, true, "Solo R", gestureSetting ("Solo R", "0.000") + gesture ("Solo L"), false, false },
    };

    for (auto& row : rows)
    {
        automate ({ { processor.soloLParam, row.soloL }, { processor.soloRParam, row.soloR } });

        EXPECT_EQ (click (row.clicked), row.expected) << row.description;
        EXPECT_EQ (processor.soloLParam->get(), row.soloLAfter) << row.description;
        EXPECT_EQ (processor.soloRParam->get(), row.soloRAfter) << row.description;
    }
}

TEST_F (EditorBinding, IndependentSwitchesFollowTheirButton)
{
    struct Row
    {
        bool parameterOn, shownOn;
        const char* valueSent;
        bool parameterAfter;
    };

    // The last two rows: automation has moved the parameter and no tick has shown it yet.
    const Row rows[] = {
        { false, false, "1.000", true },
        { true, true, "0.000", false },
        { true, false, nullptr, true },
        { false, true, nullptr, false },
    };

    // The same table holds for each independent switch; findBoolParameterByName maps the button to
    // its parameter.
    for (auto* name : { "Enable", "Invert L", "Invert R" })
    {
        auto& button = dynamic_cast<juce::Button&> (child (editor, name));
        auto* parameter = editor.findBoolParameterByName (&button);
        ASSERT_NE (parameter, nullptr);

        for (auto& row : rows)
        {
            parameter->setValueNotifyingHost (row.parameterOn ? 1.0f : 0.0f);
            // dontSendNotification changes only what the button shows, so the click next toggles
            // from the shown state and not from the parameter.
            button.setToggleState (row.shownOn, juce::dontSendNotification);
            host.take();

            // A click writes only when the button's new state differs from the parameter. In row
            // three the parameter is on and the button shows off: the click shows on, which
            // matches, so only a gesture is logged and the parameter stays on.
            EXPECT_EQ (click (name), row.valueSent != nullptr ? gestureSetting (name, row.valueSent) : gesture (name))
                << name << " parameter " << row.parameterOn << " shown " << row.shownOn;
            EXPECT_EQ (parameter->get(), row.parameterAfter) << name;
        }
    }
}

TEST_F (EditorBinding, TimerUpdatesAreNeverWrittenBack)
{
    processor.enableParam->setValueNotifyingHost (0.0f);
    processor.typeNParam->setValueNotifyingHost (1.0f);
    processor.soloRParam->setValueNotifyingHost (1.0f);
    processor.invertLParam->setValueNotifyingHost (1.0f);
    processor.sideParam->setValueNotifyingHost (0.25f);
    processor.outputParam->setValueNotifyingHost (0.8f);
    host.take();

    // Ticks run with no click between them; if a tick wrote back, the log would hold set events.
    for (int tick = 0; tick < 3; ++tick)
        editor.timerCallback();

    dispatchPendingMessages();
    EXPECT_TRUE (host.take().empty());

    EXPECT_FALSE (dynamic_cast<juce::Button&> (child (editor, "Enable")).getToggleState());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (editor, "Type N")).getToggleState());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (editor, "Solo R")).getToggleState());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (editor, "Invert L")).getToggleState());
    // Normal and Type N both show on, so a tick mirrors each parameter as it stands and does not
    // enforce the radio group.
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (editor, "Normal")).getToggleState());
    EXPECT_FALSE (dynamic_cast<juce::Button&> (child (editor, "Type A")).getToggleState());
    // The "Side Mid" fader shows sideParam and "Attack" shows outputParam.
    EXPECT_NEAR (fader ("Side Mid").getValue(), 0.25, 1.0e-6);
    EXPECT_NEAR (fader ("Attack").getValue(), 0.8, 1.0e-6);
}

TEST_F (EditorBinding, FaderDragIsOneGestureAroundItsWrites)
{
    processor.sideParam->setValueNotifyingHost (0.5f);
    editor.timerCallback();
    host.take();

    // Negative offsets move upward. The two moves give two writes between one begin and one end,
    // and the release adds no write.
    auto events = drag ("Side Mid", { -24.0f, -48.0f });

    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events.front(), "begin Side Mid");
    EXPECT_EQ (events.back(), "end Side Mid");

    // Dragging up raises the value, and the parameter ends where the fader stands.
    const auto first = std::stof (events[1].substr (std::string ("set Side Mid ").size()));
    const auto second = std::stof (events[2].substr (std::string ("set Side Mid ").size()));
    EXPECT_GT (first, 0.5f);
    EXPECT_GT (second, first);
    EXPECT_NEAR (processor.sideParam->get(), fader ("Side Mid").getValue(), 1.0e-6);
    // The tolerance allows for the three decimals in the logged text.
    EXPECT_NEAR (processor.sideParam->get(), second, 1.0e-3);
}

TEST_F (EditorBinding, AFaderMoveToTheCurrentValueIsNotSent)
{
    processor.outputParam->setValueNotifyingHost (0.5f);
    editor.timerCallback();
    host.take();

    // The first move writes a new value and the move back to the press point writes 0.500 again,
    // so each move that changes the value is sent even when it returns to an earlier value.
    auto events = drag ("Attack", { -24.0f, 0.0f });
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[0], "begin Attack");
    EXPECT_NE (events[1], "set Attack 0.500");
    EXPECT_EQ (events[2], "set Attack 0.500");
    EXPECT_EQ (events[3], "end Attack");

    // A press and release that leave the value unchanged log only the gesture.
    EXPECT_EQ (drag ("Attack", { 0.0f }), Events ({ "begin Attack", "end Attack" }));
}

TEST_F (EditorBinding, AClickAwayFromTheKnobDoesNotMoveIt)
{
    processor.sideParam->setValueNotifyingHost (0.5f);
    editor.timerCallback();
    host.take();

    // Presses at these heights miss the knob. Because the fader does not snap to the mouse, it
    // neither moves nor writes, and the begin and end are still logged.
    for (auto y : { 5.0f, 40.0f, 230.0f, 260.0f })
    {
        EXPECT_EQ (drag ("Side Mid", { 0.0f }, y), Events ({ "begin Side Mid", "end Side Mid" })) << y;
        EXPECT_EQ (processor.sideParam->get(), 0.5f);
        EXPECT_EQ (fader ("Side Mid").getValue(), 0.5);
    }
}

TEST_F (EditorBinding, DoubleClickAndAltClickReturnAFaderToTheMiddle)
{
    processor.sideParam->setValueNotifyingHost (0.9f);
    editor.timerCallback();

    auto& slider = fader ("Side Mid");
    const juce::Point<float> point { 22.0f, 40.0f };
    // Alt with the left button, pressed and released at one point without a drag.
    juce::MouseEvent altClick { juce::Desktop::getInstance().getMainMouseSource(), point,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier),
                                1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, juce::Time::getCurrentTime(), point,
                                juce::Time::getCurrentTime(), 1, false };
    slider.mouseDown (altClick);
    slider.mouseUp (altClick);
    dispatchPendingMessages();

    // The alt-click returns the fader to its double-click return value of 0.5 and writes it
    // through.
    EXPECT_FLOAT_EQ (processor.sideParam->get(), 0.5f);

    processor.sideParam->setValueNotifyingHost (0.2f);
    editor.timerCallback();
    // The value is moved away to 0.2 and shown first, so this check covers the double-click on its
    // own.
    slider.mouseDoubleClick (mouseAt (slider, point, point));
    dispatchPendingMessages();

    EXPECT_FLOAT_EQ (processor.sideParam->get(), 0.5f);
}

TEST_F (EditorBinding, ControlsWithoutAMatchingParameterWriteNothing)
{
    auto& enable = dynamic_cast<juce::Button&> (child (editor, "Enable"));
    // Lookup is by name, and no switch parameter is named "Attack", so the renamed button finds
    // none and its click logs nothing.
    enable.setName ("Attack");
    EXPECT_EQ (editor.findBoolParameterByName (&enable), nullptr);
    EXPECT_TRUE (click ("Attack").empty());

    enable.setName ("Nothing");
    EXPECT_TRUE (click ("Nothing").empty());

    auto& side = fader ("Side Mid");
    // "Enable" names a switch parameter, which findFloatParameterByName does not return. The drag
    // logs nothing, and sideParam keeps the 0.5 it started with.
    side.setName ("Enable");
    EXPECT_EQ (editor.findFloatParameterByName (&side), nullptr);
    EXPECT_TRUE (drag ("Enable", { -24.0f }).empty());
    EXPECT_FLOAT_EQ (processor.sideParam->get(), 0.5f);

    // A name that some other fader bears moves that fader's parameter, as the lookup is by name.
    side.setName ("Attack");
    EXPECT_EQ (editor.findFloatParameterByName (&side), processor.outputParam);
}
