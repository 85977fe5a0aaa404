/*
 * Tests the client's socket server against a peer on the loopback address that the test controls
 * byte by byte. Nothing runs by itself: each call of frame lets the scheduler call onTick, which
 * moves a connection attempt on, reads, hands on messages and writes kept bytes. The delegate
 * turns each report into a line, so a test compares whole sequences of events. The socket server
 * and the Director are single instances shared through getInstance, so the fixture destroys both
 * after each test.
 */
#include "NetSettingsFixture.h"
#include "RawPeer.h"
#include "support/LogLines.h"

#include "base/Director.h"
#include "base/FrameClock.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/MessageCipher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

const float kFrame = 1.0f / 60.0f;

// Records every report as a line: "connected", "timeout", "disconnected", "exception 4",
// "message <cmd> <item>|<item>...".
class RecordingDelegate : public INetDelegate {
public:
    void onMessageReceived(CCMessage* message) override
    {
        // The space after the command is written even when the only item is empty, so "250@" is
        // recorded as "message 250 " with a space at the end.
        std::string line = "message " + std::to_string(message->getCmd()) + " ";
        for (unsigned i = 0; i < message->getItemCount(); ++i)
            line += (i ? "|" : "") + std::string(message->getItem(i));
        events.push_back(line);
        // The event is recorded before the hook runs. One test destroys the delegate in its hook,
        // so no member may be used after this call.
        if (onMessage)
            onMessage(message);
    }
    void onConnected() override { events.push_back("connected"); }
    void onConnectTimeout() override { events.push_back("timeout"); }
    void onDisconnected() override { events.push_back("disconnected"); }
    void onExceptionCaught(int status) override { events.push_back("exception " + std::to_string(status)); }

    std::vector<std::string> events;
    std::function<void(CCMessage*)> onMessage;
};

class CCSocketServerTest : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        // The hook holds a pointer to this fixture and has to be removed before the fixture goes
        // away.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
        server()->setDelegate(&delegate);
    }
    void TearDown() override
    {
        // Destroyed while the delegate, the log hook and the Director still exist, so that
        // anything the server does with them at its end finds them in place.
        CCSocketServer::destroyInstance();
        Director::reset();
        setLogHook(nullptr);
        NetSettingsFixture::TearDown();
    }

    static CCSocketServer* server() { return CCSocketServer::getInstance(); }
    static void frame(float dt = kFrame) { Director::getInstance()->getScheduler()->update(dt); }
    // Whether onTick is still scheduled for the server, which shows that an ended connection no
    // longer costs anything in a frame.
    static bool polling()
    {
        return Director::getInstance()->getScheduler()->isScheduled(CC_SCHEDULE_SELECTOR(CCSocketServer::onTick),
                                                                    server());
    }

    // connect only starts the attempt. The peer accepts it, and frames then run until the client
    // itself has noticed, so "connected" is already among the events when this returns true.
    bool connectTo(RawPeer& peer)
    {
        server()->setInetAddress(CCInetAddress("127.0.0.1", peer.port()));
        if (!server()->connect() || !peer.accept())
            return false;
        return keepTrying([] { frame(); }, [] { return server()->getStatus() == CCSocketServer::kStatusConnected; });
    }
    // Polls until the delegate has `count` events (or a second passes).
    bool framesUntil(size_t count)
    {
        // count is the size of the whole list, including "connected" and whatever else came before
        // the call.
        return keepTrying([] { frame(); }, [this, count] { return delegate.events.size() >= count; }, 1000);
    }
    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    RecordingDelegate delegate;
    std::vector<std::string> logLines;
};

// The zero byte ends a text in the stream and has to be added by hand, as a std::string made from
// a literal leaves it out: nul("250@") has five bytes.
std::string nul(const std::string& text) { return text + std::string(1, '\0'); }

TEST_F(CCSocketServerTest, ConnectsPollsAndCloses)
{
    RawPeer peer;
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);
    server()->close(); // nothing to close: no event
    ASSERT_TRUE(connectTo(peer));
    EXPECT_TRUE(polling());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected"}));
    EXPECT_FALSE(server()->connect()) << "already connected";

    // A peer that accepts and never answers: the connection just stays up.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusConnected);
    EXPECT_EQ(delegate.events.size(), 1u);

    // close reports the disconnection at once, without a frame. The further close and disconnect
    // find nothing open and add no second event.
    server()->close();
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);
    EXPECT_FALSE(polling());
    server()->close();
    server()->disconnect();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "disconnected"}));
}

TEST_F(CCSocketServerTest, DeliversEveryTextOfTheStreamInOrder)
{
    // Each inner list of sends is written piece by piece with frames in between, so a text can end
    // in another read than it began in. The limits are those of parse: 30 separators make 31
    // items, and "1@" with 1021 letters makes 1023 characters. In the last case the lone zero byte
    // separates the 8192 letters from "5@ok".
    const struct { const char* name; std::vector<std::string> sends; std::vector<std::string> messages; } cases[] = {
        {"two in one read", {nul("25@1&3,4,5") + nul("250@")}, {"message 25 1|3,4,5", "message 250 "}},
        {"split across reads", {"25@1&", nul("3")}, {"message 25 1|3"}},
        {"empty text skipped", {nul("1@a") + nul("") + nul("2@b")}, {"message 1 a", "message 2 b"}},
        {"unparsable text", {nul("false_false")}, {"message 0 "}},
        {"second @ dropped", {nul("1@a@b") + nul("3@c")}, {"message 3 c"}},
        {"31 items dropped", {nul("1@" + std::string(30, '&')) + nul("3@c")}, {"message 3 c"}},
        {"1023 characters dropped", {nul("1@" + std::string(1021, 'a')) + nul("3@c")}, {"message 3 c"}},
        {"8 KB without end dropped", {std::string(8192, 'x'), nul("") + nul("5@ok")}, {"message 5 ok"}},
    };
    for (const auto& c : cases) {
        RawPeer peer;
        delegate.events.clear();
        ASSERT_TRUE(connectTo(peer)) << c.name;
        for (const auto& bytes : c.sends) {
            ASSERT_TRUE(peer.send(bytes));
            // Gives the client time to read this piece before the next one is sent; otherwise both
            // could arrive in one read.
            for (int i = 0; i < 3; ++i)
                frame();
        }
        ASSERT_TRUE(framesUntil(1 + c.messages.size())) << c.name;
        // Skips the "connected" that connectTo has caused.
        std::vector<std::string> got(delegate.events.begin() + 1, delegate.events.end());
        EXPECT_EQ(got, c.messages) << c.name;
        // A dropped text costs only itself: the connection stays up and the text after it is still
        // delivered.
        EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusConnected) << c.name;
        server()->close();
    }
    EXPECT_TRUE(logged("received text dropped"));
    EXPECT_TRUE(logged("message dropped: more than one '@'"));
    EXPECT_TRUE(logged("25@1&3,4,5")) << "every received text is logged";
}

TEST_F(CCSocketServerTest, BytesDrippedOneAFrameMakeOneMessage)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    // Six characters and the zero make seven bytes. The check comes before each send, so it covers
    // the six states in which the zero is still to come.
    for (char c : nul("25@1&3")) {
        EXPECT_EQ(delegate.events.size(), 1u) << "nothing before the end of the text";
        ASSERT_TRUE(peer.send(std::string(1, c)));
        frame();
    }
    ASSERT_TRUE(framesUntil(2));
    EXPECT_EQ(delegate.events.back(), "message 25 1|3");
}

// A flood is handed on in order, the close after every message, at least the first 40 messages
// a frame and more while the frame's message handling has taken under 4 ms. The messages take
// the time a stand-in clock gives each reading of it.
TEST_F(CCSocketServerTest, AFloodIsHandedOnWithinEachFramesBudgetInOrderBeforeTheClose)
{
    struct Case {
        const char* what;
        double secondsPerReading;
        int mostPerFrame;  // messages a frame at most
        int fewestPerFrame; // in every frame but the last
    };
    // With 5 ms for each reading the 4 ms are used up at once, and the minimum of 40 decides. With
    // 1 ms a few more messages fit. When the clock stands still, the time never runs out and the
    // 1000 messages go in one frame.
    const Case cases[] = {
        {"slow messages: the first 40 only", 0.005, CCSocketServer::kMaxMessagesPerTick,
         CCSocketServer::kMaxMessagesPerTick},
        {"1 ms each: 40, then three more within 4 ms", 0.001, CCSocketServer::kMaxMessagesPerTick + 3,
         CCSocketServer::kMaxMessagesPerTick + 3},
        {"instant messages: the whole flood in a frame", 0.0, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double now = 0;
        // Each reading moves the time on, so the result does not depend on the speed of the
        // machine. The clock refers to variables of this pass and must not outlive it.
        frameclock::setForTesting([&now, &c] { return now += c.secondsPerReading; });
        delegate.events.clear();
        RawPeer peer;
        ASSERT_TRUE(connectTo(peer));
        const int count = 1000;
        std::string flood;
        for (int i = 0; i < count; ++i)
            flood += nul("7@" + std::to_string(i));
        ASSERT_TRUE(peer.send(flood));
        // Closes right behind the data, so the end of the stream is already waiting while most
        // messages are still to be handed on.
        peer.closeClient();
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // all of it is in the socket
        size_t before = delegate.events.size();
        std::vector<size_t> perFrame;
        // 1002 events are expected: "connected", 1000 messages and "disconnected". The limit on
        // frames keeps a lost message from making the loop endless.
        while (delegate.events.size() < 1u + count + 1 && perFrame.size() < 10u * count) {
            frame();
            perFrame.push_back(delegate.events.size() - before);
            before = delegate.events.size();
        }
        // Comes before the assertion below, which would leave the function on failure with the
        // clock still in place.
        frameclock::setForTesting(nullptr);
        ASSERT_EQ(delegate.events.size(), 1u + count + 1);
        for (size_t i = 0; i < perFrame.size(); ++i) {
            // The counts are of events, not of messages, so the last frame may have one more: the
            // disconnection.
            EXPECT_LE(perFrame[i], static_cast<size_t>(c.mostPerFrame) + (i + 1 == perFrame.size() ? 1 : 0)) << i;
            // The minimum holds only where more messages follow. At 43 a frame, 23 frames hand on
            // 989 messages and the next one just 11; if the disconnection then comes in a frame of
            // its own, that short frame is not the last, but the single event after it exempts it.
            if (i + 1 < perFrame.size() && perFrame[i + 1] > 1) {
                EXPECT_GE(perFrame[i], static_cast<size_t>(c.fewestPerFrame)) << i;
            }
        }
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(delegate.events[1 + i], "message 7 " + std::to_string(i));
        EXPECT_EQ(delegate.events.back(), "disconnected") << "the close comes after every message";
    }
}

TEST_F(CCSocketServerTest, PeerClosingMidMessageIsADisconnection)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    // The second text has no zero at its end, so it never becomes a message; the first is complete
    // and must still arrive.
    ASSERT_TRUE(peer.send(nul("1@a") + "25@1&3"));
    peer.closeClient();
    ASSERT_TRUE(framesUntil(3));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "message 1 a", "disconnected"}));
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);
    EXPECT_FALSE(polling());
    EXPECT_TRUE(logged("connection ended inside a message"));
}

TEST_F(CCSocketServerTest, FailedConnectionsAreReportedAtOnce)
{
    // An address that is not four numbers, or a port of 0, ends in the same report as a port where
    // nobody listens, so a caller has one kind of failure to handle.
    const struct { const char* name; const char* ip; unsigned short port; } cases[] = {
        {"refused", "127.0.0.1", RawPeer::closedPort()},
        {"host name", "localhost", 9000},
        {"malformed", "127.0.0", 9000},
        {"no port", "127.0.0.1", 0},
    };
    for (const auto& c : cases) {
        delegate.events.clear();
        server()->setInetAddress(CCInetAddress(c.ip, c.port));
        // The result is not checked, since the outcome is judged by the event, whether it comes
        // from this call or from a later frame.
        server()->connect();
        ASSERT_TRUE(framesUntil(1)) << c.name;
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"exception 4"})) << c.name;
        EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusConnectFailed) << c.name;
        EXPECT_FALSE(polling()) << c.name;
    }
}

TEST_F(CCSocketServerTest, RefusalFoundWhileConnectingIsReportedWithoutWaitingForTheTimeOut)
{
    // A full accept queue leaves the attempt pending; closing the listener then makes the next
    // try of the attempt refused (about a second later, by the system's own retry).
    auto peer = std::make_unique<RawPeer>(0);
    int first = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(peer->port());
    // This plain socket is never accepted and takes the place in the queue, so the client's
    // attempt below finds none.
    ASSERT_EQ(::connect(first, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    server()->setInetAddress(CCInetAddress("127.0.0.1", peer->port()));
    ASSERT_TRUE(server()->connect());
    frame();
    // Makes sure the attempt is really pending; a refusal found at once would test the other path.
    ASSERT_EQ(server()->getStatus(), CCSocketServer::kStatusConnecting);
    peer.reset();
    ::close(first);
    // Frames of a millisecond: the time-out clock runs no faster than the real one.
    ASSERT_TRUE(keepTrying([] { frame(0.001f); }, [this] { return !delegate.events.empty(); }, 5000));
    // The refusal must appear as "exception 4" and not as "timeout", which is kept for attempts
    // that get no answer.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"exception 4"}));
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusConnectFailed);
    EXPECT_FALSE(polling());
}

TEST_F(CCSocketServerTest, ConnectionNeverAcceptedTimesOutAfterThirtySeconds)
{
    RawPeer peer(0);
    int first = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(peer.port());
    ASSERT_EQ(::connect(first, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0); // fills the queue

    server()->setInetAddress(CCInetAddress("127.0.0.1", peer.port()));
    // The second pass shows that a new attempt may follow a time-out and that its clock starts
    // again: with the seconds of the first pass carried over, it would end in its first frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        delegate.events.clear();
        ASSERT_TRUE(server()->connect());
        EXPECT_FALSE(server()->connect()) << "already connecting";
        frame(15.0f);
        frame(15.0f);
        frame(0.5f); // 30 seconds: not yet more than the time-out
        EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusConnecting);
        EXPECT_TRUE(delegate.events.empty());
        frame(0.5f);
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"timeout"}));
        // The time-out has a status of its own, apart from that of a refused connection.
        EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusTimedOut);
        EXPECT_FALSE(polling());
    }
    ::close(first);
}

TEST_F(CCSocketServerTest, EnciphermentModesOfReceivedTexts)
{
    // Mode "1" deciphers what arrives, and a text that cannot be deciphered becomes "false_false",
    // which parses as command 0 with an empty item. Mode "9" enciphers only what is sent. In mode
    // "0" the cipher text is parsed as it stands; what that gives is left open, as long as it is
    // not the deciphered message.
    const struct { const char* mode; std::string wire; const char* message; } cases[] = {
        {"1", nul(encryptMessage("25@1&3,4,5", key())), "message 25 1|3,4,5"},
        {"1", nul("not a cipher text"), "message 0 "},        // "false_false"
        {"9", nul("25@1&3"), "message 25 1|3"},                // received plain
        {"0", nul(encryptMessage("25@1", key())), nullptr},    // parsed as it comes
    };
    for (const auto& c : cases) {
        setMode(c.mode);
        RawPeer peer;
        delegate.events.clear();
        ASSERT_TRUE(connectTo(peer));
        ASSERT_TRUE(peer.send(c.wire));
        ASSERT_TRUE(framesUntil(2)) << c.mode;
        if (c.message)
            EXPECT_EQ(delegate.events.back(), c.message) << c.mode;
        else
            EXPECT_NE(delegate.events.back(), "message 25 1") << c.mode;
        server()->close();
    }
}

TEST_F(CCSocketServerTest, SendsPackedMessages)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    CCMessage m;
    m.setCmd(1);
    m.addItem("3");
    m.addItem("u1");
    m.addItem("k");
    ASSERT_TRUE(m.pack());
    // send returns the number of bytes it was given, terminating zero included: 14 characters and
    // the zero make the 15 bytes the peer waits for.
    EXPECT_EQ(server()->send(m.getData(), m.getDataLength()), m.getDataLength());
    EXPECT_EQ(peer.receiveBytes(15), nul("!^^!1@3&u1&k$$"));
}

TEST_F(CCSocketServerTest, WritesTheSocketCannotTakeAreKeptAndSentInOrder)
{
    RawPeer peer;
    // A small buffer at the peer, which does not read yet, makes the client's socket fill up
    // sooner.
    peer.setReceiveBuffer(4096);
    ASSERT_TRUE(connectTo(peer));
    std::string expected;
    int sent = 0;
    // Sends until the socket takes no more and the first bytes are kept. Each text has its number
    // and a letter that differs from its neighbours', so lost or swapped bytes change the result.
    // The limit of 3000 texts ends the loop if the socket never fills.
    for (; sent < 3000 && server()->getQueuedBytes() == 0; ++sent) {
        std::string text = nul(std::to_string(sent) + "@" + std::string(1000, 'a' + sent % 26));
        // Kept bytes count as sent, so a caller gets the full length and must not send the text
        // again.
        ASSERT_EQ(server()->send(text.data(), static_cast<int>(text.size())), static_cast<int>(text.size()));
        expected += text;
    }
    ASSERT_GT(server()->getQueuedBytes(), 0u) << "the socket never pushed back";
    // While older bytes wait, new ones have to queue behind them, even if the socket could take a
    // short text at once.
    for (int i = 0; i < 10; ++i, ++sent) { // behind the kept bytes, in order
        std::string text = nul("tail" + std::to_string(i));
        server()->send(text.data(), static_cast<int>(text.size()));
        expected += text;
    }
    std::string got;
    ASSERT_TRUE(keepTrying(
        [&] {
            // Kept bytes are written during frames, and the peer has to read in turn to make room
            // for them.
            frame();
            got += peer.receive(1);
        },
        [&] { return got.size() >= expected.size(); }, 5000));
    // Compared inside EXPECT_TRUE so that a failure does not print both texts, which can be very
    // long.
    EXPECT_TRUE(got == expected) << "bytes lost or reordered";
    EXPECT_EQ(server()->getQueuedBytes(), 0u);
    EXPECT_TRUE(logged("CCSOCKET WRITE"));
}

TEST_F(CCSocketServerTest, FailedSendIsReportedAsADisconnection)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    peer.resetClient();
    int result = 0;
    // A reset takes a moment to reach the client, so the first sends may still succeed. No frame
    // runs here: the failure is found by send itself.
    ASSERT_TRUE(keepTrying([&] { result = server()->send("1@$$", 5); }, [&] { return result == -1; }));
    EXPECT_EQ(server()->send("1@$$", 5), -1) << "nothing more is written";
    frame(); // nothing of the peer's is left to handle: the connection ends
    // Several sends have failed, but send only returns -1; the one report comes from the frame.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);
    EXPECT_FALSE(polling());
    EXPECT_EQ(server()->send("1@$$", 5), -1);
    EXPECT_EQ(delegate.events.size(), 2u) << "not connected: nothing more to report";
}

// A server may send its last messages and close at once: a reply to the first of them that can no
// longer be written still lets the rest be handled before the disconnection is reported.
TEST_F(CCSocketServerTest, MessagesReadBeforeAFailedReplyAreHandledBeforeTheDisconnection)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    int reply = 0;
    // The reply goes out while the other two messages, which may come from the same read, still
    // wait to be handed on. Its length of 11 is 10 characters and the zero.
    delegate.onMessage = [&reply](CCMessage* message) {
        if (message->getCmd() == 1)
            reply = server()->send("!^^!250@$$", 11);
    };
    ASSERT_TRUE(peer.send(nul("1@a") + nul("60@b") + nul("2@c")));
    peer.resetClient();
    ASSERT_TRUE(framesUntil(5));
    // Proves that the reply really failed; had it been written, the order below would show nothing
    // about failed sends.
    EXPECT_EQ(reply, -1);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "message 1 a", "message 60 b", "message 2 c", "disconnected"}));
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);
    EXPECT_FALSE(polling());
}

TEST_F(CCSocketServerTest, HandlerClosingTheConnectionEndsItsMessages)
{
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    // The second message may already have been read when the handler closes the connection; it has
    // to be discarded, not delivered after "disconnected".
    delegate.onMessage = [](CCMessage*) { server()->close(); };
    ASSERT_TRUE(peer.send(nul("1@a") + nul("2@b")));
    ASSERT_TRUE(framesUntil(3));
    // Gives a wrongly kept message the chance to appear before the events are compared.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "message 1 a", "disconnected"}));
}

TEST_F(CCSocketServerTest, DestroyedDelegateIsNeverCalled)
{
    RawPeer peer;
    // The test owns this delegate so that it can be destroyed at a chosen moment, unlike the
    // fixture's own, which it replaces at the server.
    auto owned = std::make_unique<RecordingDelegate>();
    RecordingDelegate* gone = owned.get();
    server()->setDelegate(gone);
    ASSERT_TRUE(connectTo(peer));
    // The delegate goes away inside its own handler; the next message of the same read finds none.
    gone->onMessage = [&owned](CCMessage*) { owned.reset(); };
    ASSERT_TRUE(peer.send(nul("1@a") + nul("2@b")));
    ASSERT_TRUE(keepTrying([] { frame(); }, [&owned] { return !owned; }, 1000));
    // Destroying the delegate must also clear the server's pointer to it, without a call of
    // setDelegate.
    EXPECT_EQ(server()->getDelegate(), nullptr);
    // The second message is handled in these frames, if it was not before, with nobody to receive
    // it.
    for (int i = 0; i < 5; ++i)
        frame();
    server()->close(); // no delegate: dropped
    EXPECT_EQ(server()->getStatus(), CCSocketServer::kStatusClosed);

    {
        RecordingDelegate shortLived;
        server()->setDelegate(&shortLived);
    }
    // The same holds for a delegate that is destroyed outside any handler, here at the end of its
    // block.
    EXPECT_EQ(server()->getDelegate(), nullptr);
    // A failed connection causes a report too, and without a delegate that report has to be
    // dropped.
    server()->setInetAddress(CCInetAddress("127.0.0.1", RawPeer::closedPort()));
    server()->connect();
    for (int i = 0; i < 5; ++i)
        frame();
}

} // namespace
