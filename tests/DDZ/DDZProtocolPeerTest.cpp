// The delegate playing whole hands against the scripted game server, with a test player in place
// of the scene that acts on the turns the way the table's buttons would.
#include "DDZRecordingScene.h"

#include "CocosNet/NetSettingsFixture.h"
#include "CocosNet/RawPeer.h"
#include "DDZ/DDZGameDelegate.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "support/GamePeerSession.h"

#include "GameHall/PlatformInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace cocos2d;

namespace {

using Cards = std::vector<unsigned char>;

// Plays like the table would: heartbeats on login and reset, bids 1, doubles, leads with the hint
// after trying an illegal pair, passes when it has to beat a pair, completes a clicked 8 against a
// single and plays the K when that is refused, cancels trusteeship, continues after a settlement
// and leaves on a closing warning.
class TestPlayer : public DDZRecordingScene {
public:
    // Set by the fixture's SetUp and used below without a null check, so it must be in place
    // before the first scene call.
    DDZGameDelegate* delegate = nullptr;
    // When false the settlement stays unanswered, and the test sends the ready itself.
    bool continueAfterResult = true;
    bool left = false;
    // Counts seat 0's turns over the player's whole life and picks the action in onPlayTurn; a new
    // hand doesn't reset it.
    int ownTurns = 0;
    std::vector<std::string> tips;

    // As in the other overrides, the base records the call first, so its line stands before those
    // that the reaction causes.
    void onLogin() override
    {
        DDZRecordingScene::onLogin();
        // The scripts of the drop tests wait for a matching three messages after the first login:
        // 91 and twice 250.
        delegate->sendNotice();
        delegate->sendHeartbeat();
        delegate->sendHeartbeat();
    }
    void onResetTable() override
    {
        DDZRecordingScene::onResetTable();
        delegate->sendHeartbeat();
    }
    void onOwnCards() override
    {
        DDZRecordingScene::onOwnCards();
        delegate->sortHand(0, 0);
    }
    void onBidTurn(unsigned char seat, float seconds) override
    {
        DDZRecordingScene::onBidTurn(seat, seconds);
        // Seat 0 is the player's own; turns of the other seats are only recorded.
        if (seat == 0)
            delegate->sendBid(1);
    }
    void onDoubleTurn(unsigned char seat, float seconds) override
    {
        DDZRecordingScene::onDoubleTurn(seat, seconds);
        if (seat == 0)
            delegate->sendDouble(true);
    }
    void onTrustee(unsigned char seat) override
    {
        DDZRecordingScene::onTrustee(seat);
        // The flag is checked because the end of a trusteeship can be reported through the same
        // call, and answering that with another cancel would go round in circles.
        if (seat == 0 && delegate->getPlayerInfo(0)->getTrustee())
            delegate->sendTrustee(false);
    }
    void onPlayTurn(unsigned char seat, float seconds) override
    {
        DDZRecordingScene::onPlayTurn(seat, seconds);
        if (seat != 0)
            return;
        ++ownTurns;
        if (ownTurns == 1) {
            play({0x02, 0x04});   // 3 and 5: no play
            // The hint comes back through selectCards, which leaves it in lastCards, so it must be
            // asked for before the play below. completeSelection in the last branch works the same
            // way.
            delegate->showHint();
            play(lastCards);
        } else if (ownTurns == 2) {
            // A single DDZ_NO_CARD is the pass. It is sent directly, without going through
            // checkOutCard.
            delegate->sendOutCard({DDZ_NO_CARD});
        } else {
            delegate->completeSelection(0, {0x07});
            play(lastCards);
        }
    }
    void onOutCardError(int code) override
    {
        DDZRecordingScene::onOutCardError(code);
        // 0x0C is the K, played in place of the refused 8 without waiting for another turn.
        play({0x0C});
    }
    void onGameResult(const std::vector<bool>& a, const std::vector<int>& b, const std::vector<bool>& c,
                      const std::vector<bool>& d, const std::vector<float>& e, const DDZResultData& f) override
    {
        DDZRecordingScene::onGameResult(a, b, c, d, e, f);
        if (continueAfterResult)
            delegate->sendReady();
    }
    void showWarningAndExit(const std::string& text) override
    {
        DDZRecordingScene::showWarningAndExit(text);
        // left is set before the sends and the close, so a further warning caused by closing is
        // recorded but doesn't send the leave again.
        if (left)
            return;
        left = true;
        delegate->sendLeave();
        delegate->sendLeaveTable();
        CCSocketServer::getInstance()->close();
    }

private:
    void play(const Cards& cards)
    {
        // A refused play becomes a tip and is never sent. The whole-hand test expects exactly one
        // tip, so a hint or completion that checkOutCard refuses would show up there.
        if (delegate->checkOutCard(cards))
            delegate->sendOutCard(cards);
        else
            tips.push_back("illegal play");
    }
};

class DDZProtocolPeerTest : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        player.delegate = delegate.get();
        CCSocketServer::getInstance()->setDelegate(delegate.get());
        PlatformInfo::getInstance()->setRoomId("9");
        PlatformInfo::getInstance()->setUid("demo");
        PlatformInfo::getInstance()->setKey("C0FFEE0123456789C0FFEE0123456789");
    }
    void TearDown() override
    {
        // The socket was given this object's raw pointer in SetUp, so no frame may run between
        // this reset and destroyInstance.
        delegate.reset();
        CCSocketServer::destroyInstance();
        Director::reset();
        TextTable::destroyInstance();
        PlatformInfo::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    // Takes the scenario by value because it overwrites its keys and pace. Both ends must use the
    // same socket key, hence key() from the fixture.
    std::unique_ptr<qixpeer::Peer> startPeer(qixpeer::Scenario scenario)
    {
        scenario.cipher.socketKey = key();
        scenario.loginKey = "unused";
        scenario.pacePercent = 0;
        auto peer = std::make_unique<qixpeer::Peer>(scenario);
        std::string error;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(peer->start(error)) << error;
        return peer;
    }

    static qixpeer::Scenario scenarioText(const std::string& text)
    {
        qixpeer::Scenario scenario;
        std::string error;
        EXPECT_TRUE(qixpeer::parseScenario(text, scenario, error)) << error;
        return scenario;
    }

    void connectTo(qixpeer::Peer& peer, const char* server)
    {
        CCSocketServer* socket = CCSocketServer::getInstance();
        // The scripts ask for port 0, which lets the system choose a free one, so the real port
        // has to come from the running peer.
        socket->setInetAddress(CCInetAddress("127.0.0.1", static_cast<unsigned short>(peer.serverPort(server))));
        // A failure here leaves only connectTo; the calling test carries on.
        ASSERT_TRUE(socket->connect());
    }

    static bool runFrames(const std::function<bool()>& done)
    {
        // Nothing else in these tests drives the scheduler, so the client makes progress only
        // while this loop runs.
        return keepTrying([] { Director::getInstance()->getScheduler()->update(1.0f / 60); }, done, 10000);
    }

    static void expectPeerContent(qixpeer::Peer& peer)
    {
        // Waiting first makes the list of failures final before it is read.
        EXPECT_TRUE(peer.wait());
        for (const auto& failure : peer.failures())
            ADD_FAILURE() << failure;
    }

    // Must stay declared before the delegate, which holds its address: members are destroyed in
    // reverse order, so the player outlives it.
    TestPlayer player;
    std::unique_ptr<DDZGameDelegate> delegate{new DDZGameDelegate(&player)};
};

TEST_F(DDZProtocolPeerTest, PlaysAWholeHandFromLoginToLeaving)
{
    qixpeer::Scenario scenario;
    ASSERT_TRUE(loadTestScenario("ddz-hand.peer", scenario));
    auto peer = startPeer(scenario);
    std::vector<std::string> logLines;
    setLogHook([&logLines](const std::string& line) { logLines.push_back(line); });
    connectTo(*peer, "dizhu");
    EXPECT_TRUE(runFrames([&] { return peer->finished(); }));
    // The hook refers to the local logLines, so it has to be removed before the test returns.
    setLogHook(nullptr);
    expectPeerContent(*peer);

    EXPECT_EQ(player.tips, (std::vector<std::string>{"illegal play"}));
    EXPECT_TRUE(player.left);
    const auto has = [&](const std::string& call) {
        return std::find(player.calls.begin(), player.calls.end(), call) != player.calls.end();
    };
    for (const char* call : {"onLandlord", "onDoubleResult 0 1", "onOutCardError 3", "onTrustee 0",
                             "onPlayerOffline 1", "onPlayerOnline 1", "onGameEnd 0 0 0", "onShowHands",
                             "onGameResult", "showWarning careful", "showWarningAndExit bye"})
        EXPECT_TRUE(has(call)) << call;
    EXPECT_FALSE(has("onBidResult 2 100")) << "seat 5 maps to no seat";
    EXPECT_EQ(delegate->getSeatCardCount(0), 0) << "reset after the hand";
    // The searched text is the start of the key from SetUp: not even a part of the key may reach
    // the log.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("C0FFEE"), std::string::npos) << line;
}

// The server closes only after its 60@0 has been answered with 101. With the ready already sent,
// the drop must bring up the warning at once, whereas an open settlement in the next test holds it
// back.
TEST_F(DDZProtocolPeerTest, AutomaticReadyAndADropAfterIt)
{
    auto peer = startPeer(scenarioText("timeout 10\n[server s]\nport 0\nexpect 1@9&demo\n"
                                       "send 1@1&demo&0&5000&room&0.05&100&0\n"
                                       "expect 91\nexpect 250\nexpect 250\n"
                                       "send 10@0&0&0&5000&0&-1&0&1&100&&0&0&;;\n"
                                       "send 60@0\nexpect 101\nclose\n"));
    connectTo(*peer, "s");
    // The peer can finish before the client has noticed the close, so both have to be waited for.
    EXPECT_TRUE(runFrames([&] { return peer->finished() && player.left; }));
    expectPeerContent(*peer);
    EXPECT_TRUE(delegate->isSettled());
    EXPECT_EQ(player.calls.back(), "showWarningAndExit " + TextTable::getInstance()->getString("Disconnect"))
        << "after an automatic ready nothing waits on the table";
}

TEST_F(DDZProtocolPeerTest, ContinueAfterADropReconnectsAndReadiesAfterTheLogin)
{
    player.continueAfterResult = false;
    auto first = startPeer(scenarioText("timeout 10\n[server s]\nport 0\nexpect 1\n"
                                        "send 1@1&demo&0&5000&room&0.05&100&0\n"
                                        "expect 91\nexpect 250\nexpect 250\n"
                                        "send 10@0&0&0&5000&0&-1&0&1&100&&0&0&;;\n"
                                        "send 60@1&100#1#0#0#0#0#2&0#1#1#0#200;1#2#0#0#-100;2#3#0#0#-100\n"
                                        "close\n"));
    // Runs from the start, but nothing reaches it until the address is changed below.
    auto second = startPeer(scenarioText("timeout 10\n[server s]\nport 0\nexpect 1@9&demo\n"
                                         "send 1@1&demo&0&5000&room&0.05&100&0\nexpect 101\n"
                                         "send 255@bye\nexpect 102\nexpect 8\n"));
    connectTo(*first, "s");
    // Waits for the client's own view of the drop as well; otherwise the ready could still go out
    // on the old connection.
    EXPECT_TRUE(runFrames([&] { return first->finished() && !CCSocketServer::getInstance()->isConnected(); }));
    expectPeerContent(*first);
    EXPECT_FALSE(player.left) << "the settlement stays for its continue";

    // The new address has to be set before sendReady, since that call is what reconnects.
    CCSocketServer::getInstance()->setInetAddress(
        CCInetAddress("127.0.0.1", static_cast<unsigned short>(second->serverPort("s"))));
    delegate->sendReady();
    // The script takes 101 only after it has answered the login, so the ready must be held back
    // until then. The closing warning then makes the player leave, which brings the last two
    // messages.
    EXPECT_TRUE(runFrames([&] { return second->finished(); }));
    expectPeerContent(*second);
    EXPECT_TRUE(player.left);
}

} // namespace
