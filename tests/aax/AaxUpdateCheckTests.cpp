#include "AaxLibrary.h"
#include "RecordingHost.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

namespace
{
    // The AAX build once more, with the update query aimed at a server of the test's own.
    AaxLibrary& loopbackLibrary()
    {
        static AaxLibrary aax (VORLITH_AAX_LOOPBACK_LIBRARY);
        return aax;
    }

    /** JUCE reaches the web through libcurl, which it opens itself; without it there is no query. */
    bool canQuery()
    {
        for (const char* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
        {
            if (auto* handle = dlopen (name, RTLD_LAZY | RTLD_LOCAL))
            {
                dlclose (handle);
                return true;
            }
        }

        return false;
    }

    // An empty 200, as a server answers that knows no newer version.
    LoopbackHttpServer::Response noNewerVersion (const std::string&)
    {
        return { 200, "Connection: close\r\n", {}, -1 };
    }

    void aimUpdateQueriesAt (int port)
    {
        LoopbackHttpServer::bypassProxies();
        setenv ("VORLITH_AAX_TEST_UPDATE_PORT", std::to_string (port).c_str(), 1);
    }
}

TEST (AaxUpdateCheck, RegistrationWaitsForTheTemporaryProcessorsQuery)
{
    if (! canQuery())
        GTEST_SKIP() << "no libcurl for JUCE's web streams";

    LoopbackHttpServer server (noNewerVersion);
    server.holdAnswers();
    aimUpdateQueriesAt (server.getPort());
    recording::Host host;
    vorlith::aax::PluginDefinition* definition = nullptr;

    auto registration = std::async (std::launch::async, [&] { return loopbackLibrary().registerPlugin (&host, &definition); });

    ASSERT_TRUE (server.waitForRequests (1));
    EXPECT_EQ (server.getRequestLines(), (std::vector<std::string> { "GET /vorlith_update.php?v=1.0.5 HTTP/1.1" }));

    // The server still holds its answer, so the registration cannot have returned.
    EXPECT_EQ (registration.wait_for (std::chrono::seconds (0)), std::future_status::timeout);

    server.releaseAnswers();
    EXPECT_EQ (registration.get(), 0);
    EXPECT_EQ (definition, &host.collection.pluginDefinition);
    EXPECT_EQ (host.collection.effects.size(), 1u);
}

TEST (AaxUpdateCheck, RegistrationSucceedsWhenNoServerAnswers)
{
    aimUpdateQueriesAt (LoopbackHttpServer::findClosedPort());
    recording::Host host;
    vorlith::aax::PluginDefinition* definition = nullptr;

    EXPECT_EQ (loopbackLibrary().registerPlugin (&host, &definition), 0);
    EXPECT_EQ (definition, &host.collection.pluginDefinition);
    EXPECT_EQ (host.collection.effects.size(), 1u);
}

TEST (AaxUpdateCheck, NoEffectDescriptorCreatesNoTemporaryProcessor)
{
    if (! canQuery())
        GTEST_SKIP() << "no libcurl for JUCE's web streams";

    LoopbackHttpServer server (noNewerVersion);
    aimUpdateQueriesAt (server.getPort());
    vorlith::aax::PluginDefinition* definition = nullptr;

    recording::Host withoutDescriptor;
    withoutDescriptor.collection.givesDescriptor = false;
    EXPECT_EQ (loopbackLibrary().registerPlugin (&withoutDescriptor, &definition), -20004);
    EXPECT_TRUE (server.getRequestLines().empty());

    // Every registration that does describe the effect sends exactly one query.
    recording::Host describing;
    EXPECT_EQ (loopbackLibrary().registerPlugin (&describing, &definition), 0);
    EXPECT_EQ (server.getRequestLines().size(), 1u);
}
