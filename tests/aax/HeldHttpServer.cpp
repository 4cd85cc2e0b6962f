/*
 * Runs a single-threaded HTTP server on the loopback interface. It accepts connections one at a
 * time, records each request's first line, and blocks before answering until release is called or
 * the server is destroyed. The test thread and the serving thread share requestLines, released and
 * stopping under one mutex. The condition variable changed wakes waitForRequest when a line
 * arrives and wakes a held answer when released is set.
 */
#include "HeldHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace
{
    int openListener (int& port)
    {
        const int socketHandle = socket (AF_INET, SOCK_STREAM, 0);

        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back.
        address.sin_port = 0;

        bind (socketHandle, reinterpret_cast<sockaddr*> (&address), sizeof (address));
        listen (socketHandle, 8);

        socklen_t length = sizeof (address);
        getsockname (socketHandle, reinterpret_cast<sockaddr*> (&address), &length);
        port = ntohs (address.sin_port);
        return socketHandle;
    }
}

// The members are declared with port and listener before thread, so the socket is open and port is
// set before serve starts running.
HeldHttpServer::HeldHttpServer()
    : listener (openListener (port)), thread ([this] { serve(); })
{
}

HeldHttpServer::~HeldHttpServer()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;
        // Setting released as well frees any answer still waiting, so the serving thread can
        // finish and join does not block forever.
        released = true;
    }

    changed.notify_all();
    shutdown (listener, SHUT_RDWR);
    thread.join();
    close (listener);
}

// Binds a port and closes it at once, so the number was free a moment ago and nothing listens on
// it now.
int HeldHttpServer::findClosedPort()
{
    int closedPort = 0;
    close (openListener (closedPort));
    return closedPort;
}

bool HeldHttpServer::waitForRequest()
{
    std::unique_lock<std::mutex> lock (mutex);
    return changed.wait_for (lock, std::chrono::minutes (2), [this] { return ! requestLines.empty(); });
}

void HeldHttpServer::release()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        released = true;
    }

    changed.notify_all();
}

std::vector<std::string> HeldHttpServer::getRequestLines() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return requestLines;
}

void HeldHttpServer::serve()
{
    for (;;)
    {
        pollfd waiting { listener, POLLIN, 0 };

        // The 100 ms poll timeout lets the loop check stopping regularly instead of blocking in
        // accept.
        if (poll (&waiting, 1, 100) <= 0)
        {
            const std::lock_guard<std::mutex> lock (mutex);

            if (stopping)
                return;

            continue;
        }

        const int connection = accept (listener, nullptr, nullptr);

        if (connection < 0)
            return;

        answer (connection);
        close (connection);
    }
}

void HeldHttpServer::answer (int connection)
{
    std::string head;
    char buffer[1024];

    // Reads until the blank line that ends the headers; a peer that closes first is dropped
    // without being recorded.
    while (head.find ("\r\n\r\n") == std::string::npos)
    {
        const auto received = recv (connection, buffer, sizeof (buffer), 0);

        if (received <= 0)
            return;

        head.append (buffer, static_cast<size_t> (received));
    }

    {
        std::unique_lock<std::mutex> lock (mutex);
        // Only the request line is kept, for example "GET /path HTTP/1.1".
        requestLines.push_back (head.substr (0, head.find ("\r\n")));
        changed.notify_all();
        // The wait releases the lock while blocked and holds this client on its request. Because
        // connections are served one at a time, later connections also wait in the listen queue.
        changed.wait (lock, [this] { return released; });
    }

    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    send (connection, response.data(), response.size(), MSG_NOSIGNAL);

    // Until the client lets go of its connection.
    while (recv (connection, buffer, sizeof (buffer), 0) > 0)
    {
    }
}
