/*
 * Sends requests through the engine's HttpClient and passes the responses on to the listeners. The
 * callback set in send looks up the global dispatcher only when a response arrives, then
 * onHttpRequestCompleted brings the listener list up to date, builds tag and body, and walks the
 * list. addDelegate and removeDelegate touch just the pending lists, which are merged at the start
 * of that step.
 */
#include "common/ZQHttpRequest.h"

#include "base/ccLog.h"
#include "network/HttpClient.h"

#include <algorithm>

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

// Null before the first getInstance and after destroyInstance; the response callback tests it.
ZQHttpRequest* g_dispatcher = nullptr;

bool contains(const std::vector<ZQHttpDelegate*>& list, ZQHttpDelegate* delegate)
{
    return std::find(list.begin(), list.end(), delegate) != list.end();
}

void eraseFirst(std::vector<ZQHttpDelegate*>& list, ZQHttpDelegate* delegate)
{
    auto it = std::find(list.begin(), list.end(), delegate);
    if (it != list.end())
        list.erase(it);
}

HttpRequest::Type requestType(int type)
{
    switch (type) {
    case 0:
        return HttpRequest::Type::GET;
    case 1:
        return HttpRequest::Type::POST;
    case 2:
        return HttpRequest::Type::PUT;
    case 3:
        return HttpRequest::Type::DELETE;
    default:
        return HttpRequest::Type::UNKNOWN; // the client answers it with a failure
    }
}

} // namespace

ZQHttpRequest* ZQHttpRequest::getInstance()
{
    if (!g_dispatcher)
        g_dispatcher = new ZQHttpRequest();
    return g_dispatcher;
}

void ZQHttpRequest::destroyInstance()
{
    delete g_dispatcher;
    g_dispatcher = nullptr;
}

void ZQHttpRequest::send(const std::string& tag, int type, const std::string& url, const std::string& data)
{
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(requestType(type));
    // A response that arrives after the dispatcher was destroyed has no one to go to.
    request->setResponseCallback([](HttpClient* client, HttpResponse* response) {
        if (g_dispatcher)
            g_dispatcher->onHttpRequestCompleted(client, response);
    });
    request->setTag(tag);
    if (type == 1 && !data.empty())
        request->setRequestData(data.data(), data.size());
    HttpClient::getInstance()->sendImmediate(request);
    // Gives up the reference that new created, now that the client has the request; without this
    // it would leak.
    request->release();
}

void ZQHttpRequest::addDelegate(ZQHttpDelegate* delegate)
{
    if (!delegate)
        return;
    if (!contains(pendingAdd, delegate))
        pendingAdd.push_back(delegate);
    // Removals are applied after adds, so a removal still waiting would throw the listener out
    // again.
    eraseFirst(pendingRemove, delegate);
}

// A listener removed during the walk still gets the response being handed out, so it has to stay
// alive until that walk ends.
void ZQHttpRequest::removeDelegate(ZQHttpDelegate* delegate)
{
    if (!delegate)
        return;
    if (!contains(pendingRemove, delegate))
        pendingRemove.push_back(delegate);
    eraseFirst(pendingAdd, delegate);
}

void ZQHttpRequest::onHttpRequestCompleted(HttpClient* /*client*/, HttpResponse* response)
{
    for (ZQHttpDelegate* delegate : pendingAdd) {
        // A listener already in the list keeps its place and is called once per response.
        if (!contains(delegates, delegate))
            delegates.push_back(delegate);
    }
    pendingAdd.clear();
    for (ZQHttpDelegate* delegate : pendingRemove)
        eraseFirst(delegates, delegate);
    pendingRemove.clear();

    // The pending lists are merged even when there is no response to hand out.
    if (!response)
        return;
    bool succeeded = response->isSucceed();
    std::string body;
    if (succeeded) {
        const std::vector<char>* data = response->getResponseData();
        body.assign(data->begin(), data->end());
    } else {
        body = response->getErrorBuffer();
    }
    HttpRequest* request = response->getHttpRequest();
    std::string tag = request ? request->getTag() : "";

    // The walk goes over a copy: listeners only change the pending lists, but a copy also keeps
    // the walk sound if the dispatcher is destroyed from inside a listener.
    std::vector<ZQHttpDelegate*> receivers = delegates;
    for (ZQHttpDelegate* delegate : receivers)
        delegate->onHttpResponse(tag, succeeded, body);
}
