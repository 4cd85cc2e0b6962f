/*
 * Serves HTTP/1.1 on the IPv4 loopback address: an accept thread starts one thread per connection,
 * which reads request heads, records them, asks the responder for an answer and writes it back.
 * One mutex guards the recorded heads, open sockets, answer count and hold and stop flags, and one
 * condition variable is signalled on each change. The destructor shuts sockets down before
 * joining, so blocked accept and recv calls return.
 */
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    sockaddr_in loopbackAddress (int port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons (static_cast<uint16_t> (port));
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        return address;
    }

    int boundPort (int socket)
    {
        sockaddr_in address {};
        socklen_t length = sizeof (address);
        getsockname (socket, reinterpret_cast<sockaddr*> (&address), &length);
        return ntohs (address.sin_port);
    }

    std::string reasonFor (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 202: return "Accepted";
            case 204: return "No Content";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 303: return "See Other";
            case 307: return "Temporary Redirect";
            case 308: return "Permanent Redirect";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    bool sendAll (int socket, const std::string& data)
    {
        size_t sent = 0;

        while (sent < data.size())
        {
            // Loops over partial writes; MSG_NOSIGNAL turns a write to a closed connection into an
            // error instead of a SIGPIPE that would end the test process.
            const auto result = ::send (socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);

            if (result <= 0)
                return false;

            sent += static_cast<size_t> (result);
        }

        return true;
    }
}

LoopbackHttpServer::LoopbackHttpServer (Responder responderToUse)
    : responder (std::move (responderToUse))
{
    listener = ::socket (AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which boundPort reads back.
    auto address = loopbackAddress (0);
    ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address));
    ::listen (listener, 16);
    port = boundPort (listener);

    // Started last, once listener and port are set.
    acceptThread = std::thread ([this] { acceptConnections(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // Shutting each open socket makes its blocked recv return; setting stopping under the same
        // lock keeps acceptConnections from registering any later socket.
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;

        for (auto socket : openSockets)
            ::shutdown (socket, SHUT_RDWR);
    }

    // The notify releases threads held for answers; shutting the listener makes accept fail, after
    // which connectionThreads no longer grows and can be joined without the lock.
    changed.notify_all();
    ::shutdown (listener, SHUT_RDWR);
    acceptThread.join();
    ::close (listener);

    for (auto& thread : connectionThreads)
        thread.join();
}

std::vector<std::string> LoopbackHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return requests;
}

std::vector<std::string> LoopbackHttpServer::getRequestLines() const
{
    std::vector<std::string> lines;

    for (const auto& head : getRequests())
        lines.push_back (head.substr (0, head.find ("\r\n")));

    return lines;
}

void LoopbackHttpServer::holdAnswers()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Applies to heads recorded from now on; no notify is needed since it only makes waiters wait.
    answersHeld = true;
}

void LoopbackHttpServer::releaseAnswers()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        answersHeld = false;
    }

    changed.notify_all();
}

bool LoopbackHttpServer::waitUntil (const std::function<bool()>& condition)
{
    // Only a guard against hanging the suite: a correct exchange ends in milliseconds.
    std::unique_lock<std::mutex> lock (mutex);
    // The predicate is checked first, so a condition already met returns at once; after 60 seconds
    // the result is the predicate's last value.
    return changed.wait_for (lock, std::chrono::seconds (60), condition);
}

bool LoopbackHttpServer::waitForRequests (size_t count)
{
    return waitUntil ([this, count] { return requests.size() >= count; });
}

bool LoopbackHttpServer::waitForFinishedExchanges (size_t count)
{
    // An empty socket list means every connection thread has seen its client close, or its send
    // fail, and removed its socket.
    return waitUntil ([this, count] { return answered >= count && openSockets.empty(); });
}

int LoopbackHttpServer::findClosedPort()
{
    const auto socket = ::socket (AF_INET, SOCK_STREAM, 0);
    auto address = loopbackAddress (0);
    ::bind (socket, reinterpret_cast<sockaddr*> (&address), sizeof (address));
    const auto result = boundPort (socket);
    ::close (socket);
    return result;
}

void LoopbackHttpServer::bypassProxies()
{
    // no_proxy then exempts the loopback names from any proxy variable left set.
    for (auto* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
        unsetenv (name);

    setenv ("no_proxy", "127.0.0.1,localhost", 1);
}

void LoopbackHttpServer::acceptConnections()
{
    for (;;)
    {
        const auto socket = ::accept (listener, nullptr, nullptr);

        if (socket < 0)
            return;

        // Checked under the lock, so the destructor either shuts this socket down or this thread
        // sees stopping and closes it.
        const std::lock_guard<std::mutex> lock (mutex);

        if (stopping)
        {
            ::close (socket);
            return;
        }

        openSockets.push_back (socket);
        connectionThreads.emplace_back ([this, socket] { serveConnection (socket); });
    }
}

void LoopbackHttpServer::serveConnection (int socket)
{
    std::string received;
    char buffer[4096];

    for (;;)
    {
        // A head ends at the first blank line; bytes after it stay in received and start the next
        // head, so one connection can carry several requests.
        const auto headEnd = received.find ("\r\n\r\n");

        if (headEnd == std::string::npos)
        {
            const auto count = ::recv (socket, buffer, sizeof (buffer), 0);

            // Zero is the client closing its side, negative an error or the destructor's shutdown.
            if (count <= 0)
                break;

            received.append (buffer, static_cast<size_t> (count));
            continue;
        }

        // The head keeps the last header's CRLF; erase drops the whole four-byte separator.
        const auto head = received.substr (0, headEnd + 2);
        received.erase (0, headEnd + 4);

        {
            std::unique_lock<std::mutex> lock (mutex);
            requests.push_back (head);
            changed.notify_all();
            // Notify first so waitForRequests sees the head, then block while answers are held
            // unless the server is stopping.
            changed.wait (lock, [this] { return ! answersHeld || stopping; });
        }

        const auto requestLine = head.substr (0, head.find ("\r\n"));
        // The target lies between the first two spaces: GET /v?x=1 HTTP/1.1 gives /v?x=1.
        const auto targetStart = requestLine.find (' ') + 1;
        const auto target = requestLine.substr (targetStart, requestLine.find (' ', targetStart) - targetStart);
        const auto response = responder (target);

        // A non-negative declaredLength is announced as is, so the header can disagree with the
        // body sent.
        const auto length = response.declaredLength >= 0 ? response.declaredLength
                                                         : static_cast<long long> (response.body.size());
        const auto sent = sendAll (socket, "HTTP/1.1 " + std::to_string (response.status) + " " + reasonFor (response.status)
                                               + "\r\nContent-Length: " + std::to_string (length) + "\r\n"
                                               + response.extraHeaders + "\r\n" + response.body);

        {
            const std::lock_guard<std::mutex> lock (mutex);
            ++answered;
        }

        changed.notify_all();

        if (! sent)
            break;
    }

    {
        // Closed under the lock so the destructor cannot shut down this descriptor after its
        // number is reused.
        const std::lock_guard<std::mutex> lock (mutex);
        ::close (socket);
        openSockets.erase (std::remove (openSockets.begin(), openSockets.end(), socket), openSockets.end());
    }

    changed.notify_all();
}
