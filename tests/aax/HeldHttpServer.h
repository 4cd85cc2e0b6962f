#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** An HTTP server on 127.0.0.1 that records each request line and holds its answer (an empty
    200) until the test releases it, so that a test can see what waits for the answer.
*/
class HeldHttpServer
{
public:
    HeldHttpServer();
    ~HeldHttpServer();

    HeldHttpServer (const HeldHttpServer&) = delete;
    HeldHttpServer& operator= (const HeldHttpServer&) = delete;

    int getPort() const noexcept   { return port; }

    /** Waits until a request has arrived; false if none comes within a generous bound. */
    bool waitForRequest();

    /** Lets every held and every later request be answered. */
    void release();

    std::vector<std::string> getRequestLines() const;

    /** A port on 127.0.0.1 on which nothing listens. */
    static int findClosedPort();

private:
    void serve();
    void answer (int connection);

    int port = 0;
    int listener = -1;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> requestLines;
    bool released = false;
    bool stopping = false;

    std::thread thread;
};
