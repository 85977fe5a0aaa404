#pragma once

#include "base/Ref.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

class HttpClient;
class HttpResponse;

using ccHttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request: address, method, body, extra header lines, a tag naming it for the receiver,
// and the callback that gets its response.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;

    void setUrl(const std::string& url) { _url = url; }
    const char* getUrl() const { return _url.c_str(); }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    // The body (binary safe); sent with POST and PUT only.
    void setRequestData(const char* buffer, size_t length)
    {
        _data.assign(buffer, buffer && length ? buffer + length : buffer);
    }
    char* getRequestData() { return _data.empty() ? nullptr : _data.data(); }
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_data.size()); }

    void setTag(const std::string& tag) { _tag = tag; }
    const char* getTag() const { return _tag.c_str(); }

    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Header lines such as "Content-Type: text/plain".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setResponseCallback(const ccHttpRequestCallback& callback) { _callback = callback; }
    const ccHttpRequestCallback& getCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::UNKNOWN;
    std::vector<char> _data;
    std::string _tag;
    void* _userData = nullptr;
    std::vector<std::string> _headers;
    ccHttpRequestCallback _callback;
};

} // namespace network
} // namespace cocos2d
