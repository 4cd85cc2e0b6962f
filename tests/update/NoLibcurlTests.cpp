/*
 * Checks that, with libcurl made unloadable by a preloaded library, no web stream can be opened
 * and a new processor's update check sends nothing and leaves its flag unset.
 */
#include "processor/VorlithAudioProcessor.h"
#include "processor/WebStreamAvailability.h"
#include "support/LoopbackHttpServer.h"
#include "update/LoopbackUpdateAddress.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// Runs with a preloaded library that makes libcurl unloadable, as on a machine without it.

TEST (UpdateCheckWithoutLibcurl, NoLibcurlCanBeLoaded)
{
    for (auto* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
        EXPECT_EQ (dlopen (name, RTLD_LOCAL | RTLD_NOW), nullptr) << name;

    EXPECT_FALSE (canOpenWebStreams());
}

TEST (UpdateCheckWithoutLibcurl, TheCheckAsksNothingAndFindsNoNewerVersion)
{
    LoopbackHttpServer::bypassProxies();
    // Answers 202 so that, were any request to get through, the flag would be set and the
    // expectations below would fail.
    LoopbackHttpServer server ([] (const std::string&) { return LoopbackHttpServer::Response { 202, {}, {}, -1 }; });
    loopbackUpdatePort = server.getPort();

    {
        VorlithAudioProcessor processor;
        EXPECT_FALSE (processor.updateAvailable.load());
    }

    EXPECT_TRUE (server.getRequests().empty());
}
