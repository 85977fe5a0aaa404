#pragma once
// A bare TCP peer on 127.0.0.1 for the socket tests: it listens on a free port and does exactly what
// the test tells it, byte by byte.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class RawPeer {
public:
    explicit RawPeer(int backlog = 8)
    {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(_listener, backlog) == 0 &&
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            _port = ntohs(address.sin_port);
    }
    ~RawPeer()
    {
        closeClient();
        if (_listener >= 0)
            ::close(_listener);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    unsigned short port() const { return _port; }
    int listener() const { return _listener; }

    // A port on which nothing listens: bound once to find it free, then released.
    static unsigned short closedPort()
    {
        RawPeer probe;
        return probe.port();
    }

    // Waits (at most `ms`) for the client's connection.
    bool accept(int ms = 2000)
    {
        pollfd entry{_listener, POLLIN, 0};
        if (::poll(&entry, 1, ms) <= 0)
            return false;
        _client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return _client >= 0;
    }

    bool send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(_client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Everything that arrives within `ms` of quiet (or until the client closes).
    std::string receive(int ms = 50)
    {
        std::string got;
        char buffer[65536];
        for (;;) {
            pollfd entry{_client, POLLIN, 0};
            if (::poll(&entry, 1, ms) <= 0)
                return got;
            ssize_t n = ::recv(_client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                return got;
            got.append(buffer, static_cast<size_t>(n));
        }
    }

    // Reads until `count` bytes have come or `ms` pass without any.
    std::string receiveBytes(size_t count, int ms = 2000)
    {
        std::string got;
        char buffer[65536];
        while (got.size() < count) {
            pollfd entry{_client, POLLIN, 0};
            if (::poll(&entry, 1, ms) <= 0)
                break;
            ssize_t n = ::recv(_client, buffer, std::min(sizeof(buffer), count - got.size()), 0);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

    void setReceiveBuffer(int bytes) { ::setsockopt(_listener, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)); }

    void closeClient()
    {
        if (_client >= 0)
            ::close(_client);
        _client = -1;
    }

    // Closes with a reset instead of an orderly end.
    void resetClient()
    {
        linger hard{1, 0};
        ::setsockopt(_client, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        closeClient();
    }

private:
    int _listener = -1;
    int _client = -1;
    unsigned short _port = 0;
};

// Repeats `step` until `done` holds, at most `ms` milliseconds, with short pauses between tries.
inline bool keepTrying(const std::function<void()>& step, const std::function<bool()>& done, int ms = 2000)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
