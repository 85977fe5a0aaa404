#pragma once

#include "common/ZQHttpDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace network {
class HttpClient;
class HttpResponse;
} // namespace network
} // namespace cocos2d

// Sends the requests to the hall's web service and hands every response, whatever its tag, to
// every registered listener in the order of registration.  Registrations and removals wait in two
// pending lists and take effect, adds first, when the next response is handled, so they are safe
// at any time, also from inside onHttpResponse.  The listeners are not owned.
class ZQHttpRequest {
public:
    static ZQHttpRequest* getInstance();
    static void destroyInstance();
    virtual ~ZQHttpRequest() = default;

    // `type` in the engine's numbering: 0 GET, 1 POST, 2 PUT, 3 DELETE.  Only a POST carries
    // `data`, and only when it is not empty.  A failure comes back as a response, never here.
    void send(const std::string& tag, int type, const std::string& url, const std::string& data);

    void addDelegate(ZQHttpDelegate* delegate);
    void removeDelegate(ZQHttpDelegate* delegate);

    // The response callback of every request sent here.
    void onHttpRequestCompleted(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response);

private:
    ZQHttpRequest() = default;
    ZQHttpRequest(const ZQHttpRequest&) = delete;
    ZQHttpRequest& operator=(const ZQHttpRequest&) = delete;

    std::vector<ZQHttpDelegate*> pendingAdd;
    std::vector<ZQHttpDelegate*> pendingRemove;
    std::vector<ZQHttpDelegate*> delegates;
};
