#pragma once

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <memory>
#include <vector>

namespace cocos2d {
namespace network {

namespace curl {
struct Functions;
}

// Performs HTTP and HTTPS requests without blocking and without threads of its own: transfers
// advance once per frame (the director's scheduler calls pump()), and each request's callback
// runs there, on the main thread, exactly once: with the reply, or with the failure (refused,
// unresolved, timed out).  The client keeps each request alive until its callback has run.
class HttpClient {
public:
    // Reply bodies (and headers) larger than this fail with their own error and no data.
    static constexpr size_t kMaxReplyBytes = 1u << 20;

    static HttpClient* getInstance();
    // The client over the given HTTP library, when none exists yet (getInstance then returns it);
    // null for none, so that every request fails with its error. getInstance uses the program's
    // own library (curl::load).
    static HttpClient* createInstance(const curl::Functions* library);
    // Drops the transfers in flight without calling their callbacks, then frees the client.
    static void destroyInstance();

    // Starts the transfer at once; both names do the same.
    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // Seconds allowed to establish the connection, and for the whole transfer.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return _readTimeout; }

    // Advances every transfer and delivers the finished ones.  With waitMs > 0 it first waits up
    // to that long for network activity (tests use this instead of sleeping).
    void pump(int waitMs = 0);
    // Transfers started and not yet delivered.
    size_t getPendingCount() const { return _transfers.size(); }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Transfer;

    explicit HttpClient(const curl::Functions* library);
    ~HttpClient();
    void schedulePump();
    void deliver(Transfer& transfer, int curlResult);

    const curl::Functions* _curl;
    void* _multi = nullptr; // CURLM*
    std::vector<std::unique_ptr<Transfer>> _transfers;
    int _connectTimeout = 10;
    int _readTimeout = 30;
    bool _scheduled = false;
    bool _delivering = false;
    bool _destroyRequested = false;
};

} // namespace network
} // namespace cocos2d
