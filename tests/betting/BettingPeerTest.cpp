// Both games' delegates against the scripted peer: a round from the snapshot to the result with a
// bet placed, a banker application and the player list, over a real connection.
#include "BaccaratScript.h"
#include "BettingFixture.h"

#include "BJL/BJLGameDelegate.h"
#include "GameHall/PlatformInfo.h"
#include "NN2/NN2GameDelegate.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The comma list holds the chip values, counted from 0: chip 2 is worth 100, the amount both
// rounds bet.
const char* kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000000#100000#100000#0#3000#3000";

// A scene that plays like a player: bets chip 2 on area 1 when betting starts, and once the round
// is over applies for the banker and opens the player list.
template <class Interface, class Delegate> class PlayingScene : public RecordingScene<Interface> {
public:
    // Set after construction, because the delegate takes the scene in its own constructor. It must
    // be set before play runs, as the callbacks use it unchecked.
    Delegate* delegate = nullptr;
    void onBetStart() override
    {
        // The base records the event first, so it stands in the list ahead of whatever the bet
        // brings about.
        RecordingScene<Interface>::onBetStart();
        delegate->sendBet(1, delegate->getRoomInfo().getChipValue(2));
    }
    void onRoundResult() override
    {
        RecordingScene<Interface>::onRoundResult();
        // The scripts expect message 24 and then 93, so these two calls have to keep this order.
        delegate->sendApplyBanker();
        delegate->sendGetPlayerList();
    }
};

class BettingPeerTest : public BettingFixture {
protected:
    void TearDown() override
    {
        // Room, user and key were stored in a singleton by play, so they are dropped here to keep
        // them from the next test.
        PlatformInfo::destroyInstance();
        cocos2d::Director::reset();
        BettingFixture::TearDown();
    }

    // Runs one delegate against a scenario until the peer closes the connection.
    template <class Delegate> void play(const std::string& script, Delegate& delegate, std::vector<std::string>& events)
    {
        // A failed ASSERT leaves only this function. The caller's own checks still run then and
        // show how far the round came.
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        scenario.cipher.socketKey = "unused";
        scenario.loginKey = "unused";
        scenario.pacePercent = 0;
        qixpeer::Peer peer(scenario);
        ASSERT_TRUE(peer.start(error)) << error;
        // Room and user have to match the join request that the script expects, "1@701&demo".
        PlatformInfo::getInstance()->setRoomId("701");
        PlatformInfo::getInstance()->setUid("demo");
        PlatformInfo::getInstance()->setKey("demosession");
        cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
        // The delegate is set before connecting, so the peer's first message already finds a
        // receiver.
        server->setDelegate(&delegate);
        // The scripts ask for port 0, so the real port is known only once the peer has started.
        server->setInetAddress(cocos2d::CCInetAddress("127.0.0.1", static_cast<unsigned short>(peer.serverPort("game"))));
        ASSERT_TRUE(server->connect());
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The peer's last message, "bye", is recorded as "showWarning bye 1". The loop runs until
        // the newest event starts with showWarning and ends in 1. The empty test comes first,
        // because back() needs an element.
        while (events.empty() || events.back().find("showWarning") != 0 || events.back().back() != '1') {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "the round did not end";
            // No main loop runs here, so the scheduler is stepped by hand, one frame of 1/60
            // second at a time.
            cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Detached before closing, so that the close can't add an event after the final warning.
        server->setDelegate(nullptr);
        server->close();
        // The peer has to finish its script before its list of failures is complete.
        EXPECT_TRUE(peer.wait());
        for (const auto& failure : peer.failures())
            ADD_FAILURE() << failure;
    }
};

TEST_F(BettingPeerTest, BaccaratRoundFromSnapshotToResult)
{
    std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    // The shared opening covers the script up to the bet; the rest is the betting updates, the
    // result and the replies to the two requests sent after it.
    std::string script = std::string("timeout 120\n[server game]\nport 0\nexpect_timeout 60\n") + baccaratRoundOpening(kConfig, areas) +
                         "send 16@" + areas + "&0&1,2,0,0,0,0;0,0,1,0,0,0;;;;;\n"
                         "send 17@" + areas + "&0&;;;;;;\n"
                         "send 20@15&e0&58&1,17;34,13;100;0;200;0;5100;0\n"
                         "expect 24\n"
                         "send 24@1\n"
                         "send 29@1&10001,5000\n"
                         "expect 93\n"
                         "send 93@1&10001,demo;20001,robot1\n"
                         "send 255@bye\n";
    // The scene comes first because the delegate keeps a pointer to it; as locals they are
    // destroyed in reverse, the delegate first.
    PlayingScene<IBJLUISceneCallback, BJLGameDelegate> scene;
    BJLGameDelegate delegate(&scene);
    scene.delegate = &delegate;
    play(script, delegate, scene.events);

    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState", "onNewRound", "onBetStart",
                                                      "onBetPlaced 1 2", "onBetUpdate", "onBetSync", "onRoundResult",
                                                      "onApplyBanker", "onBankerList 1", "onPlayerList",
                                                      "showWarning bye 1"}));
    const BJLRoomInfo& room = delegate.getRoomInfo();
    EXPECT_EQ(room.getHistoryText(), "i3a1e2e0"); // the oldest of four entries made room
    EXPECT_EQ(room.getWinner(), 0);
    // The bet placed and message 16 both report this chip, and it still counts once. The empty
    // groups of message 17 leave it alone.
    EXPECT_EQ(room.getChipCount(1, 2), 1);
    EXPECT_EQ(room.playerListIds, (std::vector<std::string>{"10001", "20001"}));
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 5100);
    EXPECT_EQ(delegate.getPlayerInfo().getOwnBet(1), 100);
    // The session key was handed to the platform data in play and must not turn up in the log.
    EXPECT_FALSE(logged("demosession"));
}

TEST_F(BettingPeerTest, NiuniuRoundJoinedMidRound)
{
    // The snapshot in message 5 already holds chips, as the player joins mid-round. Its fourth
    // field, 8841, comes back in the bet together with the area and the amount.
    std::string script = std::string("timeout 120\n[server game]\nport 0\nexpect_timeout 60\n") +
                         "expect 1@701&demo\n"
                         "send 1@demo&10001&0&5000&0&2500\n"
                         "send 5@1&15&9&8841&" + kConfig + "&-9#1000000#0#0&1200&0,0,0,0&0a53&100,0,50,0&0,1,0,0,0,0;;1,0,0,0,0,0;\n"
                         "expect 250\n"
                         "send 15@8\n"
                         "expect 14@8841&1&100\n"
                         "send 14@1&1&100\n"
                         "send 17@2600&0&;0,0,1,0,0,0;;\n"
                         "send 20@15&0&13,26,39,52,12,10,0,1;1,15,29,43,5,0,0,0;2,16,30,44,6,1,0,0;3,17,31,45,7,3,0,0;4,18,32,46,8,5,0,0;100;0;-100;0;4900;0\n"
                         "expect 24\n"
                         "send 24@1\n"
                         "expect 93\n"
                         "send 93@1&10001,demo\n"
                         "send 255@bye\n";
    PlayingScene<INN2UISceneCallback, NN2GameDelegate> scene;
    NN2GameDelegate delegate(&scene);
    scene.delegate = &delegate;
    play(script, delegate, scene.events);

    // There is no onNewRound here: the room state leads straight into betting.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"onLogin", "onRoomState", "onBetStart", "onBetPlaced 1 2",
                                                      "onBetSync", "onRoundResult", "onApplyBanker", "onPlayerList",
                                                      "showWarning bye 1"}));
    const NN2RoomInfo& room = delegate.getRoomInfo();
    EXPECT_TRUE(room.getReconnected());
    EXPECT_EQ(room.getChipCount(1, 2), 1);
    // Ten is the number right after the five cards in the first group of the result.
    EXPECT_EQ(room.getHandType(0), 10);
    EXPECT_EQ(delegate.getPlayerInfo().getGold(), 4900);
    // No message carries 2450. It is half of the new gold of 4900, just as the login paired 5000
    // with 2500.
    EXPECT_EQ(delegate.getPlayerInfo().getBetAllowance(), 2450);
}

} // namespace
