/*
 * Runs HTTP transfers on the main thread over one curl multi handle. send puts a Transfer in
 * _transfers and makes sure a scheduler timer runs; each pump advances curl, takes the finished
 * transfers out of the list and passes them to deliver, which builds the response and calls the
 * callback. A transfer that could not start has no easy handle and takes the same path, so its
 * failure also arrives from a later pump. Callbacks may send, pump or destroy the client:
 * _delivering and _destroyRequested keep the running pump valid.
 */
#include "network/HttpClient.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "network/CurlLibrary.h"

#include <algorithm>

namespace cocos2d {
namespace network {

namespace {

HttpClient* g_client = nullptr;
constexpr int kMaxRedirects = 5;
const char* const kTimerKey = "HttpClient";

// Serves both the body and the header lines, each with its own vector, so the limit holds for each
// separately. With 1048000 bytes held, a chunk of 576 still fits (1048576 in all) and one of 577
// is refused.
size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* out = static_cast<std::vector<char>*>(target);
    // A reply past the limit fails the transfer (returning less than given stops it): no hall
    // reply comes near it, and a hostile one must not take the memory or the frame.
    if (out->size() + size * count > HttpClient::kMaxReplyBytes)
        return 0;
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

} // namespace

// curl keeps raw pointers to this object and its buffers, so it must not move while the easy
// handle lives. The list holds it by unique_ptr, so growing or erasing moves only the pointers.
struct HttpClient::Transfer {
    explicit Transfer(const curl::Functions* library) : curl(library) {}

    // Its own copy, because pump may delete the client while finished transfers still have handles
    // to free.
    const curl::Functions* curl;
    CURL* easy = nullptr;
    HttpRequest* request = nullptr; // retained until delivery
    std::vector<char> body;
    curl_slist* headers = nullptr;
    std::vector<char> data;
    std::vector<char> header;
    char error[CURL_ERROR_SIZE] = {};
    std::string setupError; // set when the transfer could not even start
    bool done = false;
    int result = CURLE_OK;

    // The easy handle goes first, since it still refers to the header list and the buffers. It
    // must have left the multi handle before this runs.
    ~Transfer()
    {
        if (easy)
            curl->easy_cleanup(easy);
        if (headers)
            curl->slist_free_all(headers);
        if (request)
            request->release();
    }
};

HttpClient* HttpClient::getInstance()
{
    if (!g_client)
        g_client = new HttpClient(curl::load());
    return g_client;
}

HttpClient* HttpClient::createInstance(const curl::Functions* library)
{
    if (!g_client)
        g_client = new HttpClient(library);
    return g_client;
}

void HttpClient::destroyInstance()
{
    if (!g_client)
        return;
    // Inside a callback, pump and deliver are still running on this object, so deletion waits.
    // Until then getInstance returns this same client, and requests sent to it are dropped with
    // it.
    if (g_client->_delivering) {
        g_client->_destroyRequested = true; // finished by pump once its callbacks have returned
        return;
    }
    delete g_client;
    g_client = nullptr;
}

HttpClient::HttpClient(const curl::Functions* library) : _curl(library)
{
    // One hook serves every later client, so it looks up g_client instead of capturing this.
    // Clearing _scheduled lets the next send register a timer again.
    static bool hookAdded = false;
    if (!hookAdded) {
        hookAdded = true;
        // The director's reset drops its scheduler together with our timer.
        Director::addResetHook([] {
            if (g_client)
                g_client->_scheduled = false;
        });
    }
    if (!_curl) {
        log("HttpClient: no HTTP library; every request will fail");
        return;
    }
    static bool globalReady = false;
    if (!globalReady)
        globalReady = _curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    _multi = _curl->multi_init();
    if (!_multi)
        log("HttpClient: cannot create the transfer set; every request will fail");
}

HttpClient::~HttpClient()
{
    if (_scheduled)
        Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    // Handles leave the multi handle first, then are freed by clear, and the multi handle is
    // cleaned up last.
    for (auto& transfer : _transfers) {
        if (transfer->easy && _multi)
            _curl->multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
    }
    _transfers.clear();
    if (_multi)
        _curl->multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    _connectTimeout = std::max(1, seconds);
}

void HttpClient::setTimeoutForRead(int seconds)
{
    // curl takes a total timeout of 0 as no limit, so 0 and negative values become 1. A change
    // reaches only requests sent afterwards.
    _readTimeout = std::max(1, seconds);
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    send(request);
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("HttpClient: send without a request");
        return;
    }
    Scheduler::noteMessageSent();
    request->retain();
    auto transfer = std::make_unique<Transfer>(_curl);
    transfer->request = request;
    Transfer& t = *transfer;
    // Listed before any setup, so every early return below still leaves the request to be
    // delivered with its setupError. The reference t stays good because the Transfer itself stays
    // in place.
    _transfers.push_back(std::move(transfer));
    schedulePump();

    if (!_multi) {
        t.setupError = _curl ? "no transfer set" : "no HTTP library";
        return;
    }
    HttpRequest::Type type = request->getRequestType();
    if (type == HttpRequest::Type::UNKNOWN) {
        t.setupError = "request type not set";
        return;
    }
    t.easy = _curl->easy_init();
    if (!t.easy) {
        t.setupError = "cannot create a transfer";
        return;
    }
    CURL* easy = t.easy;
    auto setopt = _curl->easy_setopt;
    setopt(easy, CURLOPT_URL, request->getUrl());
    // pump gets the Transfer back from the finished handle through this pointer.
    setopt(easy, CURLOPT_PRIVATE, &t);
    setopt(easy, CURLOPT_ERRORBUFFER, t.error);
    setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses come from configuration and replies: only the web protocols, also on redirects.
    setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectTimeout));
    setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_readTimeout));
    setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    setopt(easy, CURLOPT_WRITEFUNCTION, appendBytes);
    setopt(easy, CURLOPT_WRITEDATA, &t.data);
    setopt(easy, CURLOPT_HEADERFUNCTION, appendBytes);
    setopt(easy, CURLOPT_HEADERDATA, &t.header);
    for (const std::string& line : request->getHeaders()) {
        // A failed append returns null and leaves the list as it was; keeping the old head avoids
        // leaking the lines already added.
        curl_slist* more = _curl->slist_append(t.headers, line.c_str());
        if (more)
            t.headers = more;
    }
    if (t.headers)
        setopt(easy, CURLOPT_HTTPHEADER, t.headers);

    if (type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT) {
        const char* data = request->getRequestData();
        // curl does not copy POSTFIELDS, so the bytes must live as long as the transfer. A body of
        // 5 bytes is stored as 6 and sent as 5; an empty one is stored as 1 and sent as 0.
        t.body.assign(data, data + request->getRequestDataSize());
        t.body.push_back('\0'); // keeps data() valid for an empty body; not sent
        setopt(easy, CURLOPT_POST, 1L);
        setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size() - 1));
        setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
        if (type == HttpRequest::Type::PUT)
            setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (type == HttpRequest::Type::DELETE) {
        setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else {
        setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    CURLMcode added = _curl->multi_add_handle(static_cast<CURLM*>(_multi), easy);
    if (added != CURLM_OK) {
        t.setupError = _curl->multi_strerror(added);
        // With the handle gone, pump counts the transfer as finished and deliver reports
        // setupError without asking curl for a status.
        _curl->easy_cleanup(easy);
        t.easy = nullptr;
    }
}

void HttpClient::schedulePump()
{
    if (_scheduled)
        return;
    _scheduled = true;
    Director::getInstance()->getScheduler()->schedule([this](float) { pump(); }, this, 0.0f, false, kTimerKey);
}

void HttpClient::pump(int waitMs)
{
    if (_delivering)
        return; // a callback pumping again; the outer pump carries on
    CURLM* multi = static_cast<CURLM*>(_multi);
    bool active = std::any_of(_transfers.begin(), _transfers.end(), [](const auto& t) { return t->easy; });
    if (multi && active) {
        if (waitMs > 0)
            _curl->multi_poll(multi, nullptr, 0, waitMs, nullptr);
        int running = 0;
        _curl->multi_perform(multi, &running);
        int left = 0;
        // Only marks the transfers: removing a handle here would invalidate the message being
        // read.
        while (CURLMsg* message = _curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            _curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) {
                t->done = true;
                t->result = message->data.result;
            }
        }
    }

    // Finished transfers leave the list before any callback runs, so a callback can send without
    // disturbing a loop over _transfers. If the first and third of three are done, they are
    // delivered in that order and the second stays.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        Transfer& t = **it;
        if (t.done || !t.easy) {
            if (t.easy && multi)
                _curl->multi_remove_handle(multi, t.easy);
            finished.push_back(std::move(*it));
            it = _transfers.erase(it);
        } else {
            ++it;
        }
    }

    _delivering = true;
    for (auto& t : finished)
        deliver(*t, t->result);
    _delivering = false;

    // The finished handles are already out of the multi handle, so the destructor can clean it up
    // before they are freed. No member may be touched after the delete.
    if (_destroyRequested) {
        g_client = nullptr;
        delete this;
        return;
    }
    // A request sent by a callback is in the list by now and keeps the timer running.
    if (_transfers.empty() && _scheduled) {
        _scheduled = false;
        Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    }
}

void HttpClient::deliver(Transfer& t, int curlResult)
{
    HttpRequest* request = t.request;
    auto* response = new HttpResponse(request);
    long code = 0;
    if (t.easy)
        _curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    response->setResponseCode(code);
    response->setResponseData(t.data);
    response->getResponseHeader()->swap(t.header);

    // Checked first, because a transfer that never started still has the result CURLE_OK. A
    // completed 404 falls through to the status branch and keeps its body, while a 204 succeeds.
    if (!t.setupError.empty()) {
        response->setErrorBuffer(t.setupError);
    } else if (curlResult == CURLE_WRITE_ERROR) { // only the size limit refuses bytes
        response->setErrorBuffer("reply larger than " + std::to_string(kMaxReplyBytes) + " bytes");
        response->setResponseData(std::vector<char>());
    } else if (curlResult != CURLE_OK) {
        // curl's own message for this transfer is more exact; the general text for the code is
        // used when that buffer is empty.
        response->setErrorBuffer(t.error[0] ? t.error : _curl->easy_strerror(static_cast<CURLcode>(curlResult)));
    } else if (code < 200 || code > 299) {
        response->setErrorBuffer("HTTP status " + std::to_string(code));
    } else {
        response->setSucceed(true);
    }
    if (!response->isSucceed()) {
        // The query may carry account data; the log gets the address without it.
        std::string address = request->getUrl();
        address = address.substr(0, address.find('?'));
        log("HttpClient: %s %s failed: %s", request->getTag(), address.c_str(), response->getErrorBuffer());
    }

    ccHttpRequestCallback callback = request->getCallback(); // the callback may reset it
    if (callback)
        callback(this, response);
    // A callback that wants the response later must retain it; the response in turn retains the
    // request.
    response->release();
}

} // namespace network
} // namespace cocos2d
