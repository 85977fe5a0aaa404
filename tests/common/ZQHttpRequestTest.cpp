/*
 * Checks how the HTTP dispatcher hands responses to its registered listeners and how its requests
 * travel through the HTTP client. Most tests call the dispatcher's completion handler directly
 * with a handmade response, while the last one talks to a local server and pumps the client
 * itself. Listeners append each call to one shared list, so a comparison covers who was called, in
 * which order and with what. Adding or removing a listener is only noted at first and takes effect
 * when the next response arrives.
 */
#include "common/ZQHttpRequest.h"

#include "base/Director.h"
#include "network/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

// Shared by the listeners so that the order between them can be seen; SetUp empties it for each
// test.
std::vector<std::string> g_calls;

struct Listener : ZQHttpDelegate {
    explicit Listener(std::string n) : name(std::move(n)) {}
    void onHttpResponse(const std::string& tag, bool succeeded, const std::string& body) override
    {
        // One entry reads name, tag, success flag and body, for example "A:t:1:ok".
        g_calls.push_back(name + ":" + tag + ":" + (succeeded ? "1" : "0") + ":" + body);
        // Runs after the call has been recorded, so a test can change registrations from inside a
        // delivery and still see that delivery in the list.
        if (onReceive)
            onReceive();
    }
    std::string name;
    std::function<void()> onReceive;
};

class ZQHttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        ZQHttpRequest::destroyInstance();
    }
    void TearDown() override
    {
        // The dispatcher goes while the listeners still exist, since fixture members are destroyed
        // only after TearDown.
        ZQHttpRequest::destroyInstance();
        HttpClient::destroyInstance();
        cocos2d::Director::destroyInstance();
    }

    // Hands the dispatcher a response as the HTTP client would.
    static void respond(const std::string& tag, bool succeeded = true, const std::string& text = "ok")
    {
        // The test creates both objects and so owns a reference to each, which it gives back once
        // the handler has returned.
        auto* request = new HttpRequest();
        request->setTag(tag);
        auto* response = new HttpResponse(request);
        response->setSucceed(succeeded);
        // A failed response carries its text in the error buffer, and that text is what listeners
        // then receive as the body.
        if (succeeded)
            response->setResponseData(std::vector<char>(text.begin(), text.end()));
        else
            response->setErrorBuffer(text);
        ZQHttpRequest::getInstance()->onHttpRequestCompleted(nullptr, response);
        response->release();
        request->release();
    }

    ZQHttpRequest* dispatcher() { return ZQHttpRequest::getInstance(); }
    Listener a{"A"}, b{"B"}, c{"C"};
};

TEST_F(ZQHttpRequestTest, EveryResponseReachesEveryListenerInRegistrationOrder)
{
    // B is registered before A so that registration order cannot be mistaken for order by name or
    // by position in the fixture.
    dispatcher()->addDelegate(&b);
    dispatcher()->addDelegate(&a);
    respond("post_getrooms");
    respond("http_login", false, "");
    // The explicit length keeps the zero byte and the "y" after it; built from the literal alone,
    // the string would end at "x".
    respond("bin", true, std::string("x\0y", 3));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:post_getrooms:1:ok", "A:post_getrooms:1:ok", "B:http_login:0:",
                                                 "A:http_login:0:", "B:bin:1:" + std::string("x\0y", 3),
                                                 "A:bin:1:" + std::string("x\0y", 3)}));
}

TEST_F(ZQHttpRequestTest, PendingRegistrationsTakeEffectAtTheNextResponse)
{
    struct Case {
        const char* name;
        std::function<void(ZQHttpRequest*, Listener&)> before; // with A registered or not
        bool registeredFirst;
        bool receives;
    } cases[] = {
        {"added twice", [](ZQHttpRequest* d, Listener& l) { d->addDelegate(&l), d->addDelegate(&l); }, false, true},
        {"added then removed", [](ZQHttpRequest* d, Listener& l) { d->addDelegate(&l), d->removeDelegate(&l); },
         false, false},
        {"removed then added", [](ZQHttpRequest* d, Listener& l) { d->removeDelegate(&l), d->addDelegate(&l); },
         true, true},
        {"removed twice", [](ZQHttpRequest* d, Listener& l) { d->removeDelegate(&l), d->removeDelegate(&l); }, true,
         false},
        {"null ignored", [](ZQHttpRequest* d, Listener&) { d->addDelegate(nullptr), d->removeDelegate(nullptr); },
         true, true},
    };
    for (const Case& k : cases) {
        ZQHttpRequest::destroyInstance();
        // Registering alone leaves A pending, so a response is sent to make the registration
        // effective before the case's own changes begin.
        if (k.registeredFirst) {
            dispatcher()->addDelegate(&a);
            respond("warm-up");
        }
        g_calls.clear();
        k.before(dispatcher(), a);
        // Two responses tell a doubled registration, which would give four calls, from a single
        // one, which gives two.
        respond("t");
        respond("t");
        std::vector<std::string> expected;
        if (k.receives)
            expected = {"A:t:1:ok", "A:t:1:ok"}; // once per response, never twice
        EXPECT_EQ(g_calls, expected) << k.name;
    }
}

TEST_F(ZQHttpRequestTest, ChangesInsideAResponseDoNotDisturbItsDelivery)
{
    dispatcher()->addDelegate(&a);
    dispatcher()->addDelegate(&b);
    a.onReceive = [&] {
        dispatcher()->removeDelegate(&a);
        dispatcher()->addDelegate(&c);
        a.onReceive = nullptr;
    };
    respond("first");
    respond("second");
    // A removes itself during "first", yet B still gets that response and C, added at the same
    // moment, does not. Both changes show from "second" on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:first:1:ok", "B:first:1:ok", "B:second:1:ok", "C:second:1:ok"}));
}

TEST_F(ZQHttpRequestTest, RequestsGoThroughTheHttpClient)
{
    LocalHttpServer server;
    dispatcher()->addDelegate(&a);
    // Type 1 posts the data as a form, and type 0 sends a GET whose data is left out, hence the
    // empty fields in "GET|||". Type 9 is neither and comes back as a failed response with an
    // error text.
    dispatcher()->send("post", 1, server.url("/echo"), "a=1&b=2");
    dispatcher()->send("get", 0, server.url("/echo"), "not sent");
    dispatcher()->send("missing", 1, server.url("/missing"), "x");
    dispatcher()->send("bad-type", 9, server.url("/echo"), "");
    HttpClient* client = HttpClient::getInstance();
    // Responses are delivered while the client is pumped. The loop ends as soon as nothing is
    // pending, and the count keeps a lost request from hanging the test.
    for (int i = 0; i < 400 && client->getPendingCount() > 0; ++i)
        client->pump(50);

    // The requests may finish in any order, so the entries are sorted before they are compared.
    std::sort(g_calls.begin(), g_calls.end());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:bad-type:0:request type not set", "A:get:1:GET|||",
                                                 "A:missing:0:HTTP status 404",
                                                 "A:post:1:POST|a=1&b=2|application/x-www-form-urlencoded|"}));

    // A response that arrives after the dispatcher is gone is dropped.
    g_calls.clear();
    dispatcher()->send("late", 0, server.url("/bytes"), "");
    // Destroyed while its request is still pending; pumping afterwards must complete the request
    // without reaching A.
    ZQHttpRequest::destroyInstance();
    for (int i = 0; i < 400 && client->getPendingCount() > 0; ++i)
        client->pump(50);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
