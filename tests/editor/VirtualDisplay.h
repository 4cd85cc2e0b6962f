#pragma once

#include <gtest/gtest.h>

/** Gives the test process an X display of its own: starts Xvfb on a free display number and
    points DISPLAY at it, with an X error handler that ignores refused requests. The server ends
    by itself when this process, its last client, has gone; JUCE still talks to it while it
    shuts down after the tests, so it is never stopped from here.
*/
class VirtualDisplay : public ::testing::Environment
{
public:
    void SetUp() override;

    /** Starts the server once per process; later calls do nothing. False when it failed. */
    static bool start();
};
