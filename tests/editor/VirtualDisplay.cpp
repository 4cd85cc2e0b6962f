#include "VirtualDisplay.h"

#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <csignal>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace
{
    // A plug-in's JUCE leaves X errors to its host, and Xlib's own handler ends the process.
    // Without a window manager JUCE sets some window properties by atoms that do not exist,
    // which the server refuses; that costs nothing here.
    int ignoreXError (Display*, XErrorEvent*)
    {
        return 0;
    }

    // Held until the process ends: then the server loses its last client and, told to
    // terminate at that point, exits by itself.
    Display* heldConnection = nullptr;

    bool startServer()
    {
        int fds[2];

        if (pipe (fds) != 0)
            return false;

        const auto fd = std::to_string (fds[1]);
        const char* arguments[] = { "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-terminate",
                                    "-screen", "0", "1280x1024x24", nullptr };

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addclose (&actions, fds[0]);

        pid_t pid = 0;
        const auto spawned = posix_spawnp (&pid, "Xvfb", &actions, nullptr, const_cast<char* const*> (arguments), environ);
        posix_spawn_file_actions_destroy (&actions);
        close (fds[1]);

        // Xvfb writes the display number it took, then a line feed, once it accepts clients.
        std::string number;
        char c = 0;

        while (spawned == 0 && read (fds[0], &c, 1) == 1 && c != '\n')
            number += c;

        close (fds[0]);

        if (number.empty())
            return false;

        setenv ("DISPLAY", (":" + number).c_str(), 1);
        XSetErrorHandler (ignoreXError);

        heldConnection = XOpenDisplay (nullptr);

        // A server that never gets a client would never terminate by itself.
        if (heldConnection == nullptr)
            kill (pid, SIGTERM);

        return heldConnection != nullptr;
    }
}

bool VirtualDisplay::start()
{
    static const bool started = startServer();
    return started;
}

void VirtualDisplay::SetUp()
{
    ASSERT_TRUE (start()) << "Xvfb could not be started";
}
