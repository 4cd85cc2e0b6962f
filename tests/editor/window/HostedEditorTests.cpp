/*
 * Loads the built VST3 bundle through JUCE's plug-in host and opens its editor as a desktop window
 * on the virtual X display. The test then checks the window from two sides: what it draws on the
 * screen, and what the plug-in reports back to its host. HostRecorder listens on the processor and
 * stores each parameter change and each gesture boundary as a short string. ScreenProbe uses a
 * second X connection to read screen pixels and to send synthetic clicks. runLoopUntil pumps
 * JUCE's message queue so the editor can repaint and react between checks.
 */
#include "../VirtualDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace juce
{
    // JUCE's own step of its message loop; the public loops need modal loops.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Registering at static initialisation makes gtest run VirtualDisplay::SetUp before any test
    // here, so DISPLAY already names the Xvfb server when the editor and ScreenProbe open their
    // connections; the pointer is kept only to make the call.
    const auto* const display = ::testing::AddGlobalTestEnvironment (new VirtualDisplay);

    // Runs the host's message loop until the condition holds. The plug-in's timer and its X
    // events reach it through this loop; the bound only keeps a broken build from hanging.
    template <typename Condition>
    bool runLoopUntil (Condition condition)
    {
        // 1000 rounds with a 5 ms sleep each bound the wait to about five seconds, plus the time
        // spent dispatching.
        for (int round = 0; round < 1000; ++round)
        {
            // With true it returns false once the queue is empty instead of blocking, so every
            // pending message, including a timer's repaint, is handled before the condition is
            // tested.
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }

            if (condition())
                return true;

            juce::Thread::sleep (5);
        }

        return false;
    }

    // Stores in order what the plug-in tells its host, as strings such as "begin Invert L", "set
    // Invert L 1.000" and "end Invert L", so a test can compare a sequence as a plain list; it
    // must be destroyed before the processor it registered with.
    class HostRecorder : public juce::AudioProcessorListener
    {
    public:
        explicit HostRecorder (juce::AudioProcessor& p)
            : processor (p)
        {
            processor.addListener (this);
        }
        ~HostRecorder() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            // Three decimals turn 1.0f into "1.000", the form the test's expected list holds.
            events.push_back ("set " + nameOf (index) + " " + juce::String (value, 3).toStdString());
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            events.push_back ("begin " + nameOf (index));
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            events.push_back ("end " + nameOf (index));
        }

        bool contains (const std::string& event) const
        {
            return std::find (events.begin(), events.end(), event) != events.end();
        }

        std::vector<std::string> events;

    private:
        std::string nameOf (int index) const
        {
            // Looks the name up by the callback's index in getParameters() order, with the same
            // 100-character limit that parameterNamed uses, so both sides produce the same names.
            return processor.getParameters()[index]->getName (100).toStdString();
        }

        juce::AudioProcessor& processor;
    };

    // The host's own view of the screen, through a connection of its own.
    class ScreenProbe
    {
    public:
        // Its own connection through DISPLAY sees the composed screen as any other client would,
        // apart from JUCE's connection; isOpen tells whether opening it worked.
        ScreenProbe()
            : connection (XOpenDisplay (nullptr))
        {}
        ~ScreenProbe()
        {
            if (connection != nullptr)
                XCloseDisplay (connection);
        }

        bool isOpen() const { return connection != nullptr; }

        // Pixels of the screen that differ from one frame of a switch picture placed at (x, y);
        // only the picture's opaque pixels count, as the background shows through the rest.
        int differencesFrom (const juce::Image& frames, bool onFrame, int x, int y)
        {
            // The picture stacks two frames vertically, off on top and on below, so a picture 100
            // pixels tall gives height 50 and the on frame starts at row 50.
            const auto height = frames.getHeight() / 2;
            // Grabs from the root window only the rectangle one frame covers; a failed grab
            // returns -1, which the callers' == 0 checks treat as a mismatch.
            auto* grabbed = XGetImage (connection, DefaultRootWindow (connection), x, y,
                                       static_cast<unsigned> (frames.getWidth()), static_cast<unsigned> (height),
                                       AllPlanes, ZPixmap);

            if (grabbed == nullptr)
                return -1;

            int differences = 0;

            for (int row = 0; row < height; ++row)
            {
                for (int column = 0; column < frames.getWidth(); ++column)
                {
                    const auto pixel = frames.getPixelAt (column, row + (onFrame ? height : 0));
                    // Alpha is dropped from the expected colour and the same 24 bits are masked
                    // from the grabbed pixel, so only RGB is compared, matching the 24-bit depth
                    // the display is started with.
                    const auto expected = pixel.getARGB() & 0xffffffu;

                    if (pixel.getAlpha() == 255 && (XGetPixel (grabbed, column, row) & 0xffffffu) != expected)
                        ++differences;
                }
            }

            // The grabbed image is freed before the count is returned.
            XDestroyImage (grabbed);
            return differences;
        }

        // Screen -1 means the pointer's current screen; button 1 is pressed and released at (x,
        // y), and the flush sends the events to the server before the message loop runs.
        void click (int x, int y)
        {
            XTestFakeMotionEvent (connection, -1, x, y, CurrentTime);
            XTestFakeButtonEvent (connection, 1, True, CurrentTime);
            XTestFakeButtonEvent (connection, 1, False, CurrentTime);
            XFlush (connection);
        }

    private:
        Display* connection;
    };

    juce::Image switchPicture (const char* fileName)
    {
        // An unreadable or missing file gives an invalid image, which the test checks with isValid
        // before using it.
        return juce::ImageFileFormat::loadFrom (juce::File (VORLITH_IMAGES_DIR).getChildFile (fileName));
    }

    // Matches on the display name and returns the first match, or nullptr when no parameter has
    // that name.
    juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& processor, const juce::String& name)
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (100) == name)
                return parameter;

        return nullptr;
    }
}

TEST (HostedEditor, OpensInAVst3HostFollowsTheHostAndTakesAClick)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    // Lists every plug-in class the bundle declares; the test expects exactly one.
    format.findAllTypesForFile (types, VORLITH_VST3_BUNDLE);
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "Vorlith");

    juce::String error;
    // 44100 Hz and 512-sample blocks are the initial playback settings; on failure JUCE writes its
    // reason into error, which the assertion prints.
    auto instance = format.createInstanceFromDescription (*types[0], 44100.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;

    // Declared after instance and before window, so it is destroyed after the editor and removes
    // its listener while the processor still exists.
    HostRecorder host (*instance);
    std::unique_ptr<juce::AudioProcessorEditor> window (instance->createEditorIfNeeded());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 960);
    EXPECT_EQ (window->getHeight(), 512);

    // Placed at (0, 0); origin is then read back so every screen offset below is relative to where
    // the window actually is.
    window->addToDesktop (0);
    window->setTopLeftPosition (0, 0);
    window->setVisible (true);

    ScreenProbe screen;
    ASSERT_TRUE (screen.isOpen());
    const auto origin = window->getScreenPosition();

    auto typeA = switchPicture ("typeAButtonImage.png");
    auto invert = switchPicture ("invertButtonImage.png");
    ASSERT_TRUE (typeA.isValid());
    ASSERT_TRUE (invert.isValid());

    // The plug-in's window appears with Type A off...
    ASSERT_TRUE (runLoopUntil ([&] { return screen.differencesFrom (typeA, false, origin.x + 264, origin.y + 17) == 0; }));

    // ...and its timer shows what the host sets.
    auto* typeAParameter = parameterNamed (*instance, "Type A");
    ASSERT_NE (typeAParameter, nullptr);
    // This reaches HostRecorder at once, but the editor only shows it through its timer, so the
    // check must keep the message loop running.
    typeAParameter->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (runLoopUntil ([&] { return screen.differencesFrom (typeA, true, origin.x + 264, origin.y + 17) == 0; }));

    // A click on Invert L reaches its parameter inside one gesture, and the switch lights up.
    host.events.clear();
    // The click lands 69 pixels right of and below the top-left corner of the Invert L picture
    // drawn at (137, 340).
    screen.click (origin.x + 137 + 69, origin.y + 340 + 69);
    // The gesture's end is the last of the three expected events, so waiting for it waits for all
    // of them.
    EXPECT_TRUE (runLoopUntil ([&] { return host.contains ("end Invert L"); }));

    const std::vector<std::string> expected { "begin Invert L", "set Invert L 1.000", "end Invert L" };
    std::vector<std::string> invertEvents;

    // Only Invert L events are kept, so exactly its begin, set and end are compared, in order.
    for (auto& event : host.events)
        if (event.find ("Invert L") != std::string::npos)
            invertEvents.push_back (event);

    EXPECT_EQ (invertEvents, expected);
    // The parameter's normalised value after the click agrees with the recorded set event.
    EXPECT_EQ (parameterNamed (*instance, "Invert L")->getValue(), 1.0f);
    EXPECT_TRUE (runLoopUntil ([&] { return screen.differencesFrom (invert, true, origin.x + 137, origin.y + 340) == 0; }));
}
