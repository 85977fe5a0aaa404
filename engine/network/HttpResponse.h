#pragma once

#include "base/Ref.h"
#include "network/HttpRequest.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace network {

// The outcome of one request.  isSucceed is true only for a transfer that completed with a 2xx
// status; otherwise getErrorBuffer says why (the transfer's error, or the status for a completed
// transfer with another status, whose body is still in getResponseData).
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : _request(request)
    {
        if (_request)
            _request->retain();
    }
    ~HttpResponse() override
    {
        if (_request)
            _request->release();
    }
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    // The body as received, NUL bytes included.
    std::vector<char>* getResponseData() { return &_data; }
    // The received header lines, as they came.
    std::vector<char>* getResponseHeader() { return &_header; }
    // The HTTP status; 0 when no status line was received.
    long getResponseCode() const { return _code; }
    const char* getErrorBuffer() const { return _error.c_str(); }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseCode(long code) { _code = code; }
    void setErrorBuffer(const std::string& text) { _error = text; }
    void setResponseData(const std::vector<char>& data) { _data = data; }

private:
    HttpRequest* _request = nullptr;
    bool _succeed = false;
    long _code = 0;
    std::string _error;
    std::vector<char> _data;
    std::vector<char> _header;
};

} // namespace network
} // namespace cocos2d
