#pragma once
#include <httplib.h>
// The resolver headers pulled in above define DELETE, a name of the HTTP request types.
#ifdef DELETE
#undef DELETE
#endif

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 (a free port) for tests of HTTP clients:
//   /bytes          200, a body with NUL and high bytes (kBytes)
//   /echo           200, "<method>|<body>|<Content-Type>|<X-Probe header>" for any method
//   /missing        404 with the body "not here"
//   /slow           answers only once release() is called (or after a minute)
class LocalHttpServer {
public:
    static std::string bytes() { return std::string("A\0B\0\xff\x01z", 7); }

    LocalHttpServer()
    {
        _server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(bytes(), "application/octet-stream");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.body + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Probe"),
                            "text/plain");
        };
        _server.Get("/echo", echo);
        _server.Post("/echo", echo);
        _server.Put("/echo", echo);
        _server.Delete("/echo", echo);
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        _server.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // /big?n=COUNT answers with COUNT bytes.
        _server.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(_mutex);
            _released.wait_for(lock, std::chrono::minutes(1), [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        // One request per connection: stopping then never waits for an idle kept-alive client.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer()
    {
        release();
        _server.stop();
        _thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _release = true;
        _released.notify_all();
    }

    // A port on 127.0.0.1 where nothing listens (bound, then closed again).
    static int closedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};
