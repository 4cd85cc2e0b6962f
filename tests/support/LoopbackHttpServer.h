#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A minimal HTTP/1.1 server on 127.0.0.1 for the tests of the update check.

    Each request head is recorded and answered by the responder; a connection stays open until
    the client closes it, so a finished exchange means the client has released its connection.
    Answers can be held back, so that a test can see what waits for them.
*/
class LoopbackHttpServer
{
public:
    struct Response
    {
        int status = 200;
        std::string extraHeaders; // complete lines, each ending in "\r\n"
        std::string body;
        long long declaredLength = -1; // Content-Length to announce; -1 for the body's size
    };

    /** Called on a connection thread with the request target (the path and query). */
    using Responder = std::function<Response (const std::string& target)>;

    explicit LoopbackHttpServer (Responder responderToUse);
    ~LoopbackHttpServer();

    int getPort() const noexcept { return port; }

    /** Every request head received so far, request line included. */
    std::vector<std::string> getRequests() const;

    /** The request line of every request received so far. */
    std::vector<std::string> getRequestLines() const;

    /** Keeps every answer from now on back until releaseAnswers. */
    void holdAnswers();

    /** Lets every held and every later request be answered. */
    void releaseAnswers();

    /** Waits until this many requests have been received. False if that takes absurdly long. */
    bool waitForRequests (size_t count);

    /** Waits until this many requests have been answered and every connection has been closed
        by the client. False if that takes absurdly long.
    */
    bool waitForFinishedExchanges (size_t count);

    /** A port on 127.0.0.1 on which nothing listens. */
    static int findClosedPort();

    /** Keeps any proxy configured in the environment out of this process's requests to loopback
        servers.
    */
    static void bypassProxies();

private:
    void acceptConnections();
    void serveConnection (int socket);
    bool waitUntil (const std::function<bool()>& condition);

    Responder responder;
    int listener = -1;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> requests;
    std::vector<int> openSockets;
    std::vector<std::thread> connectionThreads;
    size_t answered = 0;
    bool answersHeld = false;
    bool stopping = false;

    std::thread acceptThread;
};
