#include "../VirtualDisplay.h"
#include "vst/RawVstHost.h"
#include "vst/VstAbi.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

using namespace vstabi;

namespace
{
    const auto* const display = ::testing::AddGlobalTestEnvironment (new VirtualDisplay);

    using Size = std::pair<int, int>;

    // The host's own window, on a connection of its own, which it hands the plug-in as the parent
    // of its editor.
    class HostWindow
    {
    public:
        HostWindow()
            : connection (XOpenDisplay (nullptr))
        {
            if (connection == nullptr)
                return;

            window = XCreateSimpleWindow (connection, DefaultRootWindow (connection), 0, 0, 960, 512, 0, 0, 0);
            XMapWindow (connection, window);
            XSync (connection, False);
        }

        ~HostWindow()
        {
            if (connection == nullptr)
                return;

            XDestroyWindow (connection, window);
            XCloseDisplay (connection);
        }

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

        bool isOpen() const { return connection != nullptr; }
        void* handle() const { return reinterpret_cast<void*> (window); }

        // The sizes of the windows the plug-in has put into this one.
        std::vector<Size> childSizes() const
        {
            XSync (connection, False);

            ::Window root = 0, parent = 0;
            ::Window* children = nullptr;
            unsigned int count = 0;
            std::vector<Size> sizes;

            if (XQueryTree (connection, window, &root, &parent, &children, &count) == 0)
                return sizes;

            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes {};

                if (XGetWindowAttributes (connection, children[i], &attributes) != 0)
                    sizes.emplace_back (attributes.width, attributes.height);
            }

            if (children != nullptr)
                XFree (children);

            return sizes;
        }

    private:
        Display* connection;
        ::Window window = 0;
    };

    // The host's idle loop: gives an open editor its idle calls until the condition holds. The
    // bound only keeps a broken build from hanging.
    template <typename Condition>
    bool idleUntil (const rawhost::Instance* instance, Condition condition)
    {
        for (int round = 0; round < 400; ++round)
        {
            if (instance != nullptr)
                instance->dispatch (effEditIdle);

            if (condition())
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        return false;
    }

    void expectEditorRectangle (const rawhost::Instance& instance)
    {
        Rectangle* rectangle = nullptr;
        EXPECT_NE (instance.dispatch (effEditGetRect, 0, 0, &rectangle), 0);
        ASSERT_NE (rectangle, nullptr);
        EXPECT_EQ (rectangle->top, 0);
        EXPECT_EQ (rectangle->left, 0);
        EXPECT_EQ (rectangle->bottom, 512);
        EXPECT_EQ (rectangle->right, 960);
    }
}

TEST (HostedVstEditor, OpensInTheHostsWindowClosesAndReopens)
{
    HostWindow host;
    ASSERT_TRUE (host.isOpen());
    rawhost::Instance instance;
    const std::vector<Size> editorAlone { { 960, 512 } };

    for (int opening = 0; opening < 2; ++opening)
    {
        expectEditorRectangle (instance);

        EXPECT_EQ (instance.dispatch (effEditOpen, 0, 0, host.handle()), 1);
        EXPECT_TRUE (idleUntil (&instance, [&] { return host.childSizes() == editorAlone; })) << "opening " << opening;

        instance.dispatch (effEditClose);
        EXPECT_TRUE (idleUntil (&instance, [&] { return host.childSizes().empty(); })) << "opening " << opening;
    }
}

// Closing the effect with its editor open once raced with JUCE's own message thread, which
// could be repainting the editor as it went (a use after free under AddressSanitizer, about one
// round in thirty on a loaded machine): hence several rounds.
TEST (HostedVstEditor, ClosingTheEffectTakesItsOpenEditorAway)
{
    HostWindow host;
    ASSERT_TRUE (host.isOpen());

    for (int round = 0; round < 12; ++round)
    {
        rawhost::Instance instance;

        ASSERT_EQ (instance.dispatch (effEditOpen, 0, 0, host.handle()), 1) << "round " << round;
        ASSERT_TRUE (idleUntil (&instance, [&] { return host.childSizes().size() == 1; })) << "round " << round;

        EXPECT_EQ (instance.close(), 1) << "round " << round;
        EXPECT_TRUE (idleUntil (nullptr, [&] { return host.childSizes().empty(); })) << "round " << round;
    }
}
