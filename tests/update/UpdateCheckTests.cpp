/*
 * Runs real processors against a loopback HTTP server whose port is written to loopbackUpdatePort
 * before each processor is built, since building one starts its update check. Responders decide
 * each answer from the request target: a fixed status, or a chain of redirects ending in a chosen
 * status. updateFlagAfterCheck waits until the server has finished the expected number of
 * exchanges before reading the flag, so a test never reads the initial false by mistake. The tests
 * cover which statuses count as newer, the body, the headers sent, redirect limits, an absent
 * server, destruction during a request and flags kept per processor.
 */
#include "processor/VorlithAudioProcessor.h"
#include "processor/WebStreamAvailability.h"
#include "support/LoopbackHttpServer.h"
#include "update/LoopbackUpdateAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace
{
    using Response = LoopbackHttpServer::Response;
    using Responder = LoopbackHttpServer::Responder;

    // The exact path and query a processor requests; redirectChain uses it to tell the first
    // request from later hops.
    const std::string queryTarget = "/vorlith_update.php?v=1.0.5";

    // Answers every request with the given status and a short body, whatever the target.
    Responder always (int status)
    {
        return [status] (const std::string&) { return Response { status, {}, "a body nobody reads", -1 }; };
    }

    /** Sends the query through `hops` redirects, of every kind a GET follows, before answering. */
    Responder redirectChain (int hops, int finalStatus)
    {
        return [hops, finalStatus] (const std::string& target) {
            static constexpr int redirectStatuses[] { 301, 302, 303, 307, 308 };
            // The query target counts as hop 0 and later targets are /hop/N, with N parsed after
            // the prefix. With hops 3: the query gets 301 to /hop/1, /hop/1 gets 302 to /hop/2,
            // /hop/2 gets 303 to /hop/3, and /hop/3 gets finalStatus, so four requests in all.
            const auto hop = target == queryTarget ? 0 : std::stoi (target.substr (std::string ("/hop/").size()));

            if (hop < hops)
                return Response { redirectStatuses[hop % 5], "Location: /hop/" + std::to_string (hop + 1) + "\r\n", {}, -1 };

            return Response { finalStatus, {}, {}, -1 };
        };
    }

    /** Runs one processor's update check against the server and returns its flag once the
        exchange has ended, while the processor still lives.
    */
    bool updateFlagAfterCheck (LoopbackHttpServer& server, size_t expectedRequests)
    {
        // Set before the processor is built so that its query goes to this server.
        loopbackUpdatePort = server.getPort();
        VorlithAudioProcessor processor;
        // Waits for the expected number of finished exchanges, so the flag read next is the final
        // answer; the processor is destroyed only after that value has been taken.
        EXPECT_TRUE (server.waitForFinishedExchanges (expectedRequests));
        return processor.updateAvailable.load();
    }

    class UpdateCheck : public ::testing::Test
    {
    protected:
        // Runs once before any test of the suite, so bypassProxies is in effect before any
        // processor sends a query.
        static void SetUpTestSuite() { LoopbackHttpServer::bypassProxies(); }
    };
}

TEST_F (UpdateCheck, WebStreamsAreAvailableHere)
{
    EXPECT_TRUE (canOpenWebStreams());
}

TEST_F (UpdateCheck, OnlyStatus202MeansANewerVersion)
{
    // 202 is the only status expected to set the flag; the other successes and the errors leave it
    // false, and each processor sends exactly one request.
    for (int status : { 202, 200, 201, 203, 204, 404, 500 })
    {
        SCOPED_TRACE (status);
        LoopbackHttpServer server (always (status));

        EXPECT_EQ (updateFlagAfterCheck (server, 1), status == 202);
        EXPECT_EQ (server.getRequests().size(), 1u);
    }
}

TEST_F (UpdateCheck, TheBodyIsNeverWaitedFor)
{
    // Announces a gigabyte and sends a few bytes of it: only a reader of the body would wait.
    LoopbackHttpServer server ([] (const std::string&) { return Response { 202, {}, "partial", 1LL << 30 }; });

    // The flag is set after a single exchange even though the announced body never arrives in
    // full.
    EXPECT_TRUE (updateFlagAfterCheck (server, 1));
}

TEST_F (UpdateCheck, SendsOnlyThePlainQuery)
{
    LoopbackHttpServer server (always (202));
    EXPECT_TRUE (updateFlagAfterCheck (server, 1));

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);

    // The trailing blank line is trimmed before splitting, so lines[0] is the request line and
    // every other line is a header.
    const auto lines = juce::StringArray::fromLines (juce::String (requests.front()).trimEnd());
    EXPECT_EQ (lines[0], "GET /vorlith_update.php?v=1.0.5 HTTP/1.1");

    // What remains is what libcurl sends on its own (JUCE adds its "curl/" user agent).
    std::set<juce::String> headerNames;

    // Lowercasing the names makes the comparison case-insensitive, and the set ignores their order
    // and any duplicates.
    for (int i = 1; i < lines.size(); ++i)
        headerNames.insert (lines[i].upToFirstOccurrenceOf (":", false, false).toLowerCase());

    EXPECT_EQ (headerNames, (std::set<juce::String> { "host", "user-agent", "accept" }));
    // The Host header must carry the loopback address and the server's port exactly.
    EXPECT_TRUE (lines.contains ("Host: 127.0.0.1:" + juce::String (server.getPort())));
}

TEST_F (UpdateCheck, FollowsUpToFiveRedirects)
{
    struct Row
    {
        int hops;
        int finalStatus;
        bool expected;
    };

    // Five redirects still reach the final answer; a final status other than 202, even after
    // redirects, leaves the flag false.
    for (const auto& row : { Row { 1, 202, true }, Row { 3, 202, true }, Row { 5, 202, true },
                             Row { 5, 200, false }, Row { 2, 404, false } })
    {
        SCOPED_TRACE (testing::Message() << row.hops << " redirects to " << row.finalStatus);
        LoopbackHttpServer server (redirectChain (row.hops, row.finalStatus));

        // Each hop is a request of its own, so the server sees hops plus one exchanges.
        EXPECT_EQ (updateFlagAfterCheck (server, static_cast<size_t> (row.hops) + 1), row.expected);
        EXPECT_EQ (server.getRequests().size(), static_cast<size_t> (row.hops) + 1);
    }
}

TEST_F (UpdateCheck, ASixthRedirectEndsTheCheckWithoutAnAnswer)
{
    LoopbackHttpServer server (redirectChain (6, 202));

    // Five redirects are followed; the sixth is not, so its target is never asked.
    EXPECT_FALSE (updateFlagAfterCheck (server, 6));
    ASSERT_EQ (server.getRequests().size(), 6u);
    // The last request was for /hop/5, the sixth redirect's source; rfind at position 0 tests for
    // a prefix, and the trailing space keeps a longer hop number from matching.
    EXPECT_EQ (server.getRequests().back().rfind ("GET /hop/5 ", 0), 0u);

    // JUCE gives no stream and reports the sixth redirect's own status.
    int statusCode = 0;
    // Sends the same query directly through juce::URL with a limit of five redirects, to show what
    // such a request yields.
    const auto stream = juce::URL ("http://127.0.0.1:" + juce::String (server.getPort()) + queryTarget)
                            .createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                    .withConnectionTimeoutMs (3000)
                                                    .withStatusCode (&statusCode)
                                                    .withNumRedirectsToFollow (5));
    EXPECT_EQ (stream, nullptr);
    // 301 is what hop 5 answers, because it takes redirectStatuses[5 % 5].
    EXPECT_EQ (statusCode, 301);
}

TEST_F (UpdateCheck, NoServerMeansNoNewerVersion)
{
    // A port with nothing listening, so the query finds no server.
    loopbackUpdatePort = LoopbackHttpServer::findClosedPort();

    for (int i = 0; i < 2; ++i)
    {
        VorlithAudioProcessor processor;
        EXPECT_FALSE (processor.updateAvailable.load());
    }
}

TEST_F (UpdateCheck, DestructionWaitsForTheRequest)
{
    std::mutex mutex;
    std::condition_variable released;
    bool answerNow = false;

    // The responder blocks on the condition variable until the test releases it, holding the
    // exchange open while the processor is being destroyed.
    LoopbackHttpServer server ([&] (const std::string&) {
        std::unique_lock<std::mutex> lock (mutex);
        released.wait (lock, [&] { return answerNow; });
        return Response { 202, {}, {}, -1 };
    });

    loopbackUpdatePort = server.getPort();
    auto processor = std::make_unique<VorlithAudioProcessor>();
    // Waits only until the request has arrived, not until it has been answered.
    ASSERT_TRUE (server.waitForRequests (1));

    // Until the answer arrives there is no newer version, even though it will be 202.
    EXPECT_FALSE (processor->updateAvailable.load());

    std::atomic<bool> destroyed { false };
    // Destroys the processor on another thread so that this thread can still release the answer;
    // destroyed is atomic because both threads touch it.
    std::thread destroyer ([&] { processor.reset(); destroyed = true; });

    // Gives a destructor that did not wait the chance to return before the answer.
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    // Read before the release: a destructor that did not wait for the request would already have
    // set it.
    const bool destroyedBeforeAnswer = destroyed;

    {
        // answerNow is set under the mutex so that the responder's wait predicate sees it; the
        // notify then wakes the responder.
        const std::lock_guard<std::mutex> lock (mutex);
        answerNow = true;
    }

    released.notify_all();
    destroyer.join();

    EXPECT_FALSE (destroyedBeforeAnswer);
    EXPECT_TRUE (destroyed);
    EXPECT_TRUE (server.waitForFinishedExchanges (1));
}

TEST_F (UpdateCheck, EachProcessorAsksOnceAndSetsOnlyItsOwnFlag)
{
    for (const bool firstIsNewer : { true, false })
    {
        SCOPED_TRACE (firstIsNewer);
        std::atomic<int> served { 0 };

        LoopbackHttpServer server ([&] (const std::string&) {
            // served++ counts requests, so the first gets 202 when firstIsNewer and the second
            // gets 202 otherwise. With firstIsNewer false, the first gives (0 == 0) == false,
            // which is false, so 200; the second gives (1 == 0) == false, which is true, so 202.
            const bool newer = (served++ == 0) == firstIsNewer;
            return Response { newer ? 202 : 200, {}, {}, -1 };
        });

        loopbackUpdatePort = server.getPort();

        VorlithAudioProcessor first;
        // Waiting for the first exchange before building the second fixes the order of requests,
        // and so which processor gets which status.
        ASSERT_TRUE (server.waitForFinishedExchanges (1));

        VorlithAudioProcessor second;
        ASSERT_TRUE (server.waitForFinishedExchanges (2));

        EXPECT_EQ (first.updateAvailable.load(), firstIsNewer);
        EXPECT_EQ (second.updateAvailable.load(), ! firstIsNewer);
        EXPECT_EQ (server.getRequests().size(), 2u);
    }
}

TEST_F (UpdateCheck, WaitingForTheCheckLeavesItsFinalAnswer)
{
    for (int status : { 202, 404 })
    {
        SCOPED_TRACE (status);
        LoopbackHttpServer server (always (status));
        loopbackUpdatePort = server.getPort();

        VorlithAudioProcessor processor;
        // Returns once the check is over; a second call leaves the same answer in place.
        processor.waitForUpdateCheck();

        EXPECT_EQ (processor.updateAvailable.load(), status == 202);
        EXPECT_EQ (server.getRequests().size(), 1u);

        processor.waitForUpdateCheck();
        EXPECT_EQ (processor.updateAvailable.load(), status == 202);
    }
}
