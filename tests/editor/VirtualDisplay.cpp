#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
    // A plug-in's JUCE leaves X errors to its host, and Xlib's own handler ends the process.
    // Without a window manager JUCE sets some window properties by atoms that do not exist,
    // which the server refuses; that costs nothing here.
    int ignoreXError (Display*, XErrorEvent*)
    {
        return 0;
    }

    bool startServer()
    {
        int fds[2];

        if (pipe (fds) != 0)
            return false;

        const auto pid = fork();

        if (pid < 0)
            return false;

        if (pid == 0)
        {
            prctl (PR_SET_PDEATHSIG, SIGTERM);
            close (fds[0]);
            const auto fd = std::to_string (fds[1]);
            execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp",
                    "-screen", "0", "1280x1024x24", static_cast<char*> (nullptr));
            _exit (127);
        }

        close (fds[1]);

        // Xvfb writes the display number it took, then a line feed, once it accepts clients.
        std::string number;
        char c = 0;

        while (read (fds[0], &c, 1) == 1 && c != '\n')
            number += c;

        close (fds[0]);

        if (number.empty())
            return false;

        setenv ("DISPLAY", (":" + number).c_str(), 1);
        XSetErrorHandler (ignoreXError);
        return true;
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
