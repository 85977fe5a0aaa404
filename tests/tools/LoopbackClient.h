#pragma once
// A plain socket client for the peer's tests: it plays the game client's side over 127.0.0.1
// without any of the client's own network code.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackClient {
public:
    ~LoopbackClient() { close(); }

    bool connect(int port)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    bool send(const std::string& bytes)
    {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The next NUL-terminated text, NUL removed; false when the peer closed first.
    bool readText(std::string& text)
    {
        for (;;) {
            const size_t end = pending.find('\0');
            if (end != std::string::npos) {
                text = pending.substr(0, end);
                pending.erase(0, end + 1);
                return true;
            }
            if (!fill()) {
                return false;
            }
        }
    }

    // Exactly `count` bytes, NULs included.
    bool readBytes(size_t count, std::string& bytes)
    {
        while (pending.size() < count) {
            if (!fill()) {
                return false;
            }
        }
        bytes = pending.substr(0, count);
        pending.erase(0, count);
        return true;
    }

    // Bytes that arrived beyond what was read.
    const std::string& buffered() const { return pending; }

    // True when the peer closes the connection.
    bool waitForClose()
    {
        while (fill()) {
        }
        return closedByPeer;
    }

    void close()
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

private:
    bool fill()
    {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 10000) <= 0) {
            return false;  // a safety bound only; the exchanges in the tests answer at once
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closedByPeer = true;
            return false;
        }
        pending.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int fd = -1;
    std::string pending;
    bool closedByPeer = false;
};

// One HTTP/1.0 POST over a plain socket: the reply body, "<status N>" for a status other than 200,
// or "<no reply>". `headers` are more request lines, each ending in CRLF.
inline std::string httpPost(int port, const std::string& path, const std::string& body, const std::string& headers = "")
{
    LoopbackClient client;
    if (!client.connect(port)) {
        return "<no reply>";
    }
    client.send("POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: " + std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body);
    client.waitForClose();
    const std::string& reply = client.buffered();
    const size_t start = reply.find("\r\n\r\n");
    if (start == std::string::npos) {
        return "<no reply>";
    }
    if (reply.compare(0, 12, "HTTP/1.1 200") != 0 && reply.compare(0, 12, "HTTP/1.0 200") != 0) {
        return "<status " + reply.substr(9, 3) + ">";
    }
    return reply.substr(start + 4);
}
