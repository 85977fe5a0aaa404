/*
 * Exercises HttpClient against a small HTTP server inside the test process. Requests are sent
 * through a helper whose callback copies the response into `deliveries`, and the tests then drive
 * the client by pump() or by Director frames until the callbacks have run. They check that a
 * request gets exactly one outcome, who owns it and when, and what happens when the client is
 * destroyed from inside a callback. The last parts cover a client without its library and the
 * loading of that library in a forked process.
 */
#include "network/HttpClient.h"

#include "base/Director.h"
#include "base/ccLog.h"
#include "network/CurlLibrary.h"
#include "support/LogLines.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace cocos2d::network;

namespace {

// A copy of what the callback saw, so that tests can look at it after the response itself is gone.
struct Delivery {
    std::string tag;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The client goes first, while the server and `deliveries` still exist, because callbacks
        // of pending requests capture the fixture.
        HttpClient::destroyInstance();
        cocos2d::Director::destroyInstance();
    }

    // Sends a request whose response is recorded in `deliveries`; the test drops its reference
    // at once, as callers do, so the client alone keeps the request alive.
    void send(const std::string& tag, HttpRequest::Type type, const std::string& url, const std::string& data = "",
              const std::vector<std::string>& headers = {})
    {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setTag(tag);
        request->setHeaders(headers);
        // With empty data the setter is not called at all, which is how the "empty-post" case gets
        // a request without a body. Passing the size lets data contain zero bytes.
        if (!data.empty())
            request->setRequestData(data.data(), data.size());
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            Delivery d;
            d.tag = response->getHttpRequest()->getTag();
            d.succeeded = response->isSucceed();
            d.code = response->getResponseCode();
            d.body = response->getResponseDataString();
            d.error = response->getErrorBuffer();
            deliveries.push_back(d);
        });
        // The new request starts with one reference, held here. The client must take its own
        // inside send(), or the release() below would free a request still in use.
        HttpClient::getInstance()->send(request);
        request->release();
    }

    void pumpUntilIdle()
    {
        HttpClient* client = HttpClient::getInstance();
        // The limit on passes keeps a stuck transfer from hanging the run; the test then goes on
        // and fails on its count of deliveries.
        for (int i = 0; i < 400 && client->getPendingCount() > 0; ++i)
            client->pump(50);
    }

    // Returns the first match, so tags should be unique within a test. The pointer goes into the
    // vector and is invalid once another delivery is added.
    const Delivery* find(const std::string& tag) const
    {
        for (const Delivery& d : deliveries)
            if (d.tag == tag)
                return &d;
        return nullptr;
    }

    LocalHttpServer server;
    std::vector<Delivery> deliveries;
};

TEST_F(HttpClientTest, EachRequestGetsOneResponseWithItsOutcome)
{
    // Nothing listens on this port, so the connection is refused at once and there is no status
    // code.
    std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/";
    send("binary", HttpRequest::Type::GET, server.url("/bytes"));
    // The explicit length of 8 keeps the zero byte and the "x" after it; taken as a C string, the
    // body would end after "b=" with 6 bytes.
    send("post", HttpRequest::Type::POST, server.url("/echo"), std::string("a=1&b=\0x", 8), {"X-Probe: yes"});
    send("put", HttpRequest::Type::PUT, server.url("/echo"), "p");
    send("delete", HttpRequest::Type::DELETE, server.url("/echo"));
    // A GET sends no body: the echo expected below has an empty body field, although data was set.
    send("get-with-data", HttpRequest::Type::GET, server.url("/echo"), "dropped");
    send("empty-post", HttpRequest::Type::POST, server.url("/echo"));
    send("404", HttpRequest::Type::GET, server.url("/missing"));
    send("refused", HttpRequest::Type::GET, refused);
    // Must fail and not read a local file: the client accepts web addresses only.
    send("not-web", HttpRequest::Type::GET, "file:///etc/passwd");
    std::string plainAsTls = server.url("/bytes");
    // Replaces the four letters "http", so the same address is asked for a TLS handshake that the
    // plain server cannot answer.
    plainAsTls.replace(0, 4, "https");
    send("tls-to-plain", HttpRequest::Type::GET, plainAsTls);
    send("no-type", HttpRequest::Type::UNKNOWN, server.url("/bytes"));
    // The two sizes straddle the boundary: a reply of exactly the limit is accepted, and one byte
    // more is an error.
    const size_t limit = HttpClient::kMaxReplyBytes;
    send("at-limit", HttpRequest::Type::GET, server.url("/big?n=" + std::to_string(limit)));
    send("over-limit", HttpRequest::Type::GET, server.url("/big?n=" + std::to_string(limit + 1)));
    // Even the requests that cannot work are still pending here, so send() reports no failure from
    // within itself; the outcomes come through pump().
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 13u);

    pumpUntilIdle();
    // A second callback for some request would show up here and break the exact count below.
    for (int i = 0; i < 3; ++i)
        HttpClient::getInstance()->pump(); // nothing more arrives

    // The echo answers method|body|content type|X-Probe. A form content type is expected for POST
    // and PUT, even with an empty body, but not for GET or DELETE.
    struct Expected {
        const char* tag;
        bool succeeded;
        long code;
        std::string body; // for failures: a part of the error text ("" = any)
    } cases[] = {
        {"binary", true, 200, LocalHttpServer::bytes()},
        {"post", true, 200, "POST|" + std::string("a=1&b=\0x", 8) + "|application/x-www-form-urlencoded|yes"},
        {"put", true, 200, "PUT|p|application/x-www-form-urlencoded|"},
        {"delete", true, 200, "DELETE|||"},
        {"get-with-data", true, 200, "GET|||"},
        {"empty-post", true, 200, "POST||application/x-www-form-urlencoded|"},
        {"404", false, 404, "404"},
        {"refused", false, 0, ""},
        {"not-web", false, 0, ""},
        {"tls-to-plain", false, 0, "SSL routines"}, // the TLS layer's error texts are there
        {"no-type", false, 0, "type"},
        {"at-limit", true, 200, std::string(limit, 'x')},
        {"over-limit", false, 200, "larger than"},
    };
    // Equal counts, together with finding each distinct tag, prove one delivery per request.
    // Fatal, as there is no point in comparing the rest otherwise.
    ASSERT_EQ(deliveries.size(), std::size(cases));
    for (const Expected& c : cases) {
        const Delivery* d = find(c.tag);
        ASSERT_NE(d, nullptr) << c.tag;
        EXPECT_EQ(d->succeeded, c.succeeded) << c.tag;
        // The status code alone does not decide success: "over-limit" carries 200 and still fails,
        // while transfers that got no reply carry 0.
        EXPECT_EQ(d->code, c.code) << c.tag;
        if (c.succeeded) {
            EXPECT_EQ(d->body, c.body) << c.tag;
            EXPECT_EQ(d->error, "") << c.tag;
        } else {
            EXPECT_FALSE(d->error.empty()) << c.tag;
            EXPECT_NE(d->error.find(c.body), std::string::npos) << c.tag << ": " << d->error;
        }
    }
    EXPECT_EQ(find("404")->body, "not here"); // the body of a failed status is still there
    EXPECT_TRUE(find("over-limit")->body.empty()) << "nothing of a reply over the limit is kept";
}

TEST_F(HttpClientTest, StalledReplyTimesOut)
{
    // Set before sending, so that the request starts with the short limit.
    HttpClient::getInstance()->setTimeoutForRead(1);
    send("slow", HttpRequest::Type::GET, server.url("/slow"));
    pumpUntilIdle();
    // Comes after the pumping, so the reply stays stalled for as long as the client waits.
    server.release();

    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_NE(deliveries[0].error.find("timed out"), std::string::npos) << deliveries[0].error;
}

TEST_F(HttpClientTest, FrameLoopDeliversAndReleasesTheRequest)
{
    // Built by hand and not through send(), because the test keeps its own reference to compare
    // counts before and after.
    auto* request = new HttpRequest();
    request->setUrl(server.url("/bytes"));
    request->setRequestType(HttpRequest::Type::GET);
    int calls = 0;
    request->setResponseCallback([&](HttpClient* client, HttpResponse* response) {
        ++calls;
        EXPECT_EQ(client, HttpClient::getInstance());
        EXPECT_EQ(response->getHttpRequest(), request);
        EXPECT_TRUE(response->isSucceed());
    });
    HttpClient::getInstance()->sendImmediate(request);
    EXPECT_GT(request->getReferenceCount(), 1u); // the client holds it

    cocos2d::Director* director = cocos2d::Director::getInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Nothing calls pump() here: the Director's frames alone must move the transfer along and
    // deliver the response.
    while (calls == 0 && std::chrono::steady_clock::now() < until) {
        director->mainLoop(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // More frames after the delivery would reveal a second callback.
    for (int i = 0; i < 3; ++i)
        director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    // The remaining reference is the test's own, dropped on the next line. Had the client released
    // once too often, the request would already be freed.
    EXPECT_EQ(request->getReferenceCount(), 1u); // the client gave its reference back
    request->release();
}

TEST_F(HttpClientTest, CallbackMaySendAgainAndDestroyTheClient)
{
    HttpClient* client = HttpClient::getInstance();
    auto* request = new HttpRequest();
    request->setUrl(server.url("/bytes"));
    request->setRequestType(HttpRequest::Type::GET);
    // Sending from inside a callback adds a pending request while the client is still delivering,
    // and pumpUntilIdle() goes on until that one has finished too. The outer callback records
    // nothing, so "second" is the only delivery.
    request->setResponseCallback([this](HttpClient*, HttpResponse*) {
        send("second", HttpRequest::Type::GET, server.url("/missing"));
    });
    client->send(request);
    request->release();
    pumpUntilIdle();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].tag, "second");

    // A destroy from inside a callback takes effect once the callback has returned; transfers
    // still in flight at destruction are dropped without a callback.
    bool destroyed = false;
    request = new HttpRequest();
    request->setUrl(server.url("/bytes"));
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        // Still in flight when the client is destroyed on the next line. Its callback would add to
        // `deliveries`, so the count staying at 1 at the end shows that it did not run.
        send("dropped", HttpRequest::Type::GET, server.url("/slow"));
        HttpClient::destroyInstance();
        EXPECT_TRUE(response->isSucceed()); // still valid here
        destroyed = true;
    });
    HttpClient::getInstance()->send(request);
    request->release();
    // Asks for the instance in each pass, as the pointer taken at the top is dead once the client
    // has been destroyed. Stopping on `destroyed` avoids pumping the new client that getInstance()
    // would then create.
    for (int i = 0; i < 400 && !destroyed; ++i)
        HttpClient::getInstance()->pump(50);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u); // a fresh client
    EXPECT_EQ(deliveries.size(), 1u);
}

// Without the HTTP library every request still gets its one callback, a failure with its reason.
TEST_F(HttpClientTest, WithoutTheLibraryEveryRequestFailsWithItsError)
{
    std::vector<std::string> lines;
    // The hook refers to the local vector and is removed again before the checks, so it cannot
    // outlive it.
    cocos2d::setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(curl::open("libcurl-absent.so.4"), nullptr);
    // Comes before the first send(), whose getInstance() then returns this client without a
    // library.
    HttpClient* client = HttpClient::createInstance(nullptr);
    send("get", HttpRequest::Type::GET, server.url("/bytes"));
    send("post", HttpRequest::Type::POST, server.url("/echo"), "a=1");
    pumpUntilIdle();
    cocos2d::setLogHook(nullptr);

    // Failed requests must leave the pending count as well, or a caller waiting for the client to
    // become idle would wait forever.
    EXPECT_EQ(client->getPendingCount(), 0u);
    ASSERT_EQ(deliveries.size(), 2u);
    for (const Delivery& d : deliveries) {
        EXPECT_FALSE(d.succeeded) << d.tag;
        EXPECT_EQ(d.error, "no HTTP library") << d.tag;
    }
    EXPECT_TRUE(anyLineContains(lines, "HttpClient: cannot load the HTTP library")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(anyLineContains(lines, "HttpClient: get ")) << "each failure is logged";
}

// The program loads the library while it has one thread, as a child forked here has; the variable
// that spares the TLS library's start-up must be gone again, or the browser started later would
// inherit it.
TEST(CurlLibrary, LoadedInAOneThreadProcessLeavesTheEnvironmentAsItWas)
{
    ::testing::FLAGS_gtest_death_test_style = "fast";
    // The "fast" style forks without starting the program anew, so the child has just the forking
    // thread, and its changes to the environment do not reach the parent. Failed expectations in
    // the child would not be reported here, so the three results are folded into the exit code:
    // the library loaded, the variable gone afterwards, and a value set beforehand left at "0".
    EXPECT_EXIT(
        {
            ::unsetenv("GNUTLS_NO_IMPLICIT_INIT");
            const bool loaded = curl::open(curl::kLibraryFile) != nullptr;
            const bool clean = std::getenv("GNUTLS_NO_IMPLICIT_INIT") == nullptr;
            ::setenv("GNUTLS_NO_IMPLICIT_INIT", "0", 1); // one the user set is theirs
            const bool kept = curl::open(curl::kLibraryFile) != nullptr &&
                              std::string(std::getenv("GNUTLS_NO_IMPLICIT_INIT")) == "0";
            std::_Exit(loaded && clean && kept ? 0 : 1); // no exit handlers of the parent
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
