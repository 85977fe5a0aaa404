// The Dou Di Zhu table against the scripted game server, headless, with injected touches and
// stepped frames: a whole hand played through the table's buttons and cards.
#include "CocosNet/NetSettingsFixture.h"
#include "DDZHandInPlayScript.h"
#include "support/GamePeerSession.h"
#include "support/NodeBounds.h"
#include "support/PeerWait.h"

#include "2d/Scene.h"
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZCardListBoard.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZUIResultLayer.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace cocos2d;

namespace {

using Cards = std::vector<unsigned char>;

// Plays the table as a client would: a scripted peer speaks for the server while taps, drags and
// mouse clicks go through the headless engine. Each test hands a scenario to startTable, which
// brings up the peer, then the harness, then the scene, and keeps a pointer to the table. From
// there a test alternates between waiting for a state, which steps frames and so lets messages in,
// and giving input. Tests that check the peer's outcome step frames until its script has finished
// before they read its failures or transcript.
class DDZGameSceneTest : public NetSettingsFixture {
protected:
    // The text table is dropped so that each test starts with a new instance, and the resource
    // folders are set before a scene is created.
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    }
    // The harness goes first, while the singletons that the running scene may still use exist; the
    // base fixture is torn down last.
    void TearDown() override
    {
        harness.reset();
        CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    void startTable(const std::string& scenarioFile)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(scenarioFile, scenario));
        startTable(scenario);
    }

    // The peer is started before the scene exists, so the table finds a server when it connects.
    // The game is selected and the engine brought up before createScene, and the table is taken as
    // the scene's first child.
    void startTable(qixpeer::Scenario scenario)
    {
        ASSERT_NO_FATAL_FAILURE(
            startGamePeer(peer, std::move(scenario), key(), "dizhu", "3", "C0FFEE0123456789C0FFEE0123456789"));
        PlatformInfo::getInstance()->selectGame(3);
        HeadlessHarness::Options options;
        options.draw = drawFrames;
        harness = std::make_unique<HeadlessHarness>(options);
        Scene* scene = DDZGameScene::createScene();
        table = dynamic_cast<DDZGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        harness->runScene(scene);
    }

    // Steps frames, letting the peer's messages in, until `done` holds (false after 20 s).
    bool waitFor(const std::function<bool()>& done)
    {
        // The peer keeps real time; a sanitizer build on a loaded machine steps slowly, so the
        // deadline only guards against a hang.
        return stepFramesUntil(*harness, done, 90);
    }

    // The extra frame lets the table act on the tap before the caller looks at the result.
    void tapNode(Node* node)
    {
        tapNow(node);
        harness->step();
    }
    // A tap handled at once, with no frame stepped (no server message comes in meanwhile).
    void tapNow(Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(nodebounds::worldCentre(node));
    }

    // Waits for the operator panel in and still, showing `mode` (for a play: on the own turn).
    bool panelReady(int mode)
    {
        DDZOperatorNode* panel = table->getOperatorNode();
        // All conditions are read in the same frame. A panel can have the right mode while still
        // sliding, and mode 3 also needs the turn at seat 0; modes 1 and 2 leave the turn
        // unchecked.
        const bool ready = waitFor([&] {
            return panel->getOperatorMode() == mode && panel->isShown() && !panel->isSliding() &&
                   (mode != 3 || table->getDelegate()->getTurnSeat() == 0);
        });
        if (!ready)
            ADD_FAILURE() << "panel " << mode << ": mode " << panel->getOperatorMode() << " shown "
                          << panel->isShown() << " sliding " << panel->isSliding() << " turn "
                          << table->getDelegate()->getTurnSeat();
        return ready;
    }

    // Waits for the panel in the given mode before looking up the button, so a press cannot land
    // on the panel of an earlier phase.
    void pressOperator(int mode, int tag)
    {
        ASSERT_TRUE(panelReady(mode));
        tapNode(table->getOperatorNode()->getButton(tag));
    }

    // Index counts in the current order of the own hand and must be below its size. The point is
    // worked out anew on each call, because the cards' positions can change once some are played.
    Vec2 cardPoint(int index)
    {
        DDZCardListBoard* board = table->getBoard(0);
        DDZPokerCard* card = board->getCardSprites().at(index);
        return board->convertToWorldSpace(Vec2(card->getPositionX() + 10, 60));
    }

    Cards raised()
    {
        Cards out;
        table->getBoard(0)->getRaisedCards(out);
        return out;
    }

    // Looks through what the transcript holds so far and does not wait. The match is on a prefix,
    // so callers include the closing $$ to keep a longer card list from matching.
    bool sent(const std::string& wire)
    {
        for (const std::string& line : peer->transcript())
            if (line.find("client> " + wire) != std::string::npos)
                return true;
        return false;
    }

    // Read once by startTable, so a test that wants drawn frames sets it before that call.
    bool drawFrames = false;
    std::unique_ptr<qixpeer::Peer> peer;
    std::unique_ptr<HeadlessHarness> harness;
    // Borrowed from the running scene; not to be used once the harness is reset.
    DDZGameScene* table = nullptr;
};

TEST_F(DDZGameSceneTest, PlaysAWholeHandThroughTheTable)
{
    startTable("ddz-table.peer");
    ASSERT_TRUE(waitFor([&] { return table->getPlayerNode(0)->isVisible(); }));
    EXPECT_EQ(table->getLabelText("Text_roomname"), "room(抽水:29%)");
    EXPECT_EQ(table->getPlayerNode(1)->isVisible(), true);

    pressOperator(1, 101);   // bid 1
    // The landlord holds 17 dealt cards plus the 3 bottom cards, 20 in all.
    ASSERT_TRUE(waitFor([&] { return table->getBoard(0)->getCardSprites().size() == 20; })) << "the landlord's hand";
    ASSERT_TRUE(waitFor([&] { return table->getBoard(1)->getCardSprites().size() == 17; })) << "dealt one by one";
    pressOperator(2, 105);   // double

    // The free lead: K and Q raised by clicks make no play and only show the tip.
    DDZOperatorNode* panel = table->getOperatorNode();
    ASSERT_TRUE(panelReady(3));
    harness->tap(cardPoint(8));
    harness->advance(0.3f);
    harness->tap(cardPoint(9));
    harness->advance(0.3f);
    // The raised cards come in hand order, the higher one first: index 8 is the K (0x0C), index 9
    // the Q (0x0B).
    ASSERT_EQ(raised(), (Cards{0x0C, 0x0B}));
    tapNode(panel->getButton(107));
    EXPECT_NE(table->getChildByTag(DDZGameScene::kTipTag), nullptr) << "the illegal-play tip";
    // The hint raises the two 3s; the right mouse button plays them.
    tapNode(panel->getButton(109));
    harness->advance(0.3f);
    ASSERT_EQ(raised(), (Cards{0x12, 0x02}));
    // The click lands 300 above the first card, off the hand, so it plays the raised pair without
    // toggling a card. The hand then goes from 20 to 18.
    harness->mouseDown(cardPoint(0) + Vec2(0, 300), 1);
    harness->mouseUp(cardPoint(0) + Vec2(0, 300), 1);
    ASSERT_TRUE(waitFor([&] { return table->getBoard(0)->getCardSprites().size() == 18; }));
    ASSERT_TRUE(waitFor([&] { return table->getOutList(2)->getCardSprites().size() == 2; }));

    pressOperator(3, 108);   // pass
    ASSERT_TRUE(waitFor([&] { return table->getAutoNode()->isVisible(); })) << "trusteeship by the server";
    tapNode(ui::Helper::seekNodeByName(table->getAutoNode(), "Button_cancleAuto"));
    ASSERT_TRUE(waitFor([&] { return !table->getAutoNode()->isVisible(); }));

    // A free lead again: a swipe from the K to the 4 completes into the straight.
    ASSERT_TRUE(panelReady(3));
    // With 18 cards left, index 17 is the last one. Indices 8 to 17 are ten cards, and K down to 4
    // is ten ranks, hence the ten raised cards.
    harness->drag(cardPoint(8), cardPoint(17), 12);
    harness->advance(0.3f);
    EXPECT_EQ(raised().size(), 10u);
    tapNode(panel->getButton(107));

    DDZUIResultLayer* result = nullptr;
    // The assignment inside the condition leaves result null for every other child, so it is valid
    // exactly when the wait succeeds.
    ASSERT_TRUE(waitFor([&] {
        for (Node* child : table->getChildren())
            if ((result = dynamic_cast<DDZUIResultLayer*>(child)))
                return true;
        return false;
    })) << "the settlement";
    // Seat 1 has played nothing, so its whole dealt hand of 17 lies in its played-card area.
    EXPECT_EQ(table->getOutList(1)->getCardSprites().size(), 17u) << "the hands shown";
    harness->advance(0.7f);
    tapNode(result->getContinueButton());
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; })) << "the closing warning";
    Node* warning = table->getChildByTag(UIWarning::kTopTag);
    tapNode(ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok"));
    // Frames go on until the script has ended, since the table answers the peer only while frames
    // are stepped; wait() comes after that.
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    // On the wire a card of this suit is one higher than its value in the hand: 0x0C and 0x0B
    // would have gone out as 13 and 12.
    EXPECT_FALSE(sent("!^^!24@13,12$$")) << "the illegal pair never reached the server";
}

TEST_F(DDZGameSceneTest, ShowsAHandInPlayAndShrugsOffBadCommands)
{
    // Has to precede startTable, which copies it into the harness options.
    drawFrames = true;
    qixpeer::Scenario scenario;
    std::string error;
    // Port 0 lets the system pick a free port. The script puts the table into a running hand,
    // expects exactly one pass as 24@-1, and then says goodbye, which brings the warning confirmed
    // below.
    ASSERT_TRUE(qixpeer::parseScenario(
        std::string("timeout 120\n[server dizhu]\nport 0\nexpect_timeout 60\nexpect 1\n") + ddzHandInPlaySends() +
            "expect 24@-1\nsend 255@bye\nexpect 102\nexpect 8\n",
        scenario, error))
        << error;
    startTable(scenario);
    ASSERT_TRUE(panelReady(3));
    EXPECT_EQ(table->getBoard(0)->getCardSprites().size(), 20u);
    EXPECT_EQ(table->getOutList(1)->getCardSprites().size(), 2u) << "index 88 names no card";
    EXPECT_FALSE(table->getAutoNode()->isVisible()) << "seat -1 is no seat";
    EXPECT_TRUE(table->getClock(0)->isVisible());
    tapNode(table->getOperatorNode()->getButton(109));   // the hint
    harness->advance(0.5f);
    EXPECT_EQ(raised(), (Cards{0x11, 0x01})) << "the pair of 2s beats the 4s";
    // The picture is written only when the environment names a folder; otherwise the test runs the
    // same without it.
    if (const char* folder = std::getenv("QIX_FRAME_DIR")) {
        EXPECT_TRUE(harness->saveFrame(std::string(folder) + "/ddz-hand.png"));
    }
    // Both presses in one frame, so the warning that answers the pass cannot come between them.
    tapNow(table->getOperatorNode()->getButton(108));   // pass
    tapNow(table->getOperatorNode()->getButton(108));   // no second pass
    harness->step();
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    Node* warning = table->getChildByTag(UIWarning::kTopTag);
    tapNode(ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok"));
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    // Counted rather than looked up with sent(), which could not tell one pass from two.
    int passes = 0;
    for (const std::string& line : peer->transcript())
        passes += line.find("client> !^^!24@-1$$") != std::string::npos ? 1 : 0;
    EXPECT_EQ(passes, 1);
}

TEST_F(DDZGameSceneTest, ASettlementOutlivesADropAndContinueReconnects)
{
    qixpeer::Scenario scenario;
    std::string error;
    // The peer answers 101 with 255@bye, so the warning awaited at the end depends on the table
    // reporting ready. The connection is closed shortly after the settlement, and a second one is
    // allowed for the reconnect.
    ASSERT_TRUE(qixpeer::parseScenario(
        "timeout 120\n[server dizhu]\nport 0\nexpect_timeout 60\nconnections 2\n"
        "on 101 send 255@bye\n"
        "expect 1\nsend 1@10001&demo&0&5000&room&0.05&100&0\nexpect 91\n"
        "send 10@0&0&0&5000&0&-1&0&1&100&&0&0&;;\n"
        "send 60@1&100#1#0#0#0#0#2&0#1#1#0#200;1#2#0#0#-100;2#3#0#0#-100\nwait 300\nclose\n",
        scenario, error))
        << error;
    startTable(scenario);
    DDZUIResultLayer* result = nullptr;
    const auto findResult = [&] {
        // Cleared on each call, so a layer found earlier is not mistaken for one still on the
        // table.
        result = nullptr;
        for (Node* child : table->getChildren())
            if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child))
                result = layer;
        return result != nullptr;
    };
    ASSERT_TRUE(waitFor(findResult));
    ASSERT_TRUE(waitFor([] { return !CCSocketServer::getInstance()->isConnected(); }));
    // A second of frames gives a warning caused by the drop time to appear before its absence is
    // checked.
    harness->advance(1.0f);
    EXPECT_EQ(table->getChildByTag(UIWarning::kTopTag), nullptr) << "the settlement stays without a warning";
    // Searched again after the drop, so the button is taken from a layer that is still a child of
    // the table.
    ASSERT_TRUE(findResult());
    tapNode(result->getContinueButton());
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }))
        << "the closing warning of the second connection";
    EXPECT_TRUE(sent("!^^!101@$$")) << "ready follows the new login";
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
}

TEST_F(DDZGameSceneTest, RepeatedSettlementsReplaceTheShownOne)
{
    qixpeer::Scenario scenario;
    std::string error;
    // Seat 0 gains 200, seats 1 and 2 lose 100 each. The same line is sent three times, so only
    // the number of layers can show whether one replaced another.
    const std::string result = "send 60@1&100#1#0#0#0#0#2&0#1#1#0#200;1#2#0#0#-100;2#3#0#0#-100\n";
    ASSERT_TRUE(qixpeer::parseScenario(
        "timeout 120\n[server dizhu]\nport 0\nexpect_timeout 60\nconnections 1\n"
        "expect 1\nsend 1@10001&demo&0&5000&room&0.05&100&0\nexpect 91\n"
        "send 10@0&0&0&5000&0&-1&0&1&100&&0&0&;;\n" +
            result + result + result + "send 254@done\nwait 300\nclose\n",
        scenario, error))
        << error;
    startTable(scenario);
    // 254 is sent after the three settlements, so once its warning is up they have all been
    // handled and the layers can be counted.
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    int layers = 0;
    // Each settlement layer adds 1 and any other child 0; stacked settlements would give 3.
    for (Node* child : table->getChildren())
        layers += dynamic_cast<DDZUIResultLayer*>(child) != nullptr;
    EXPECT_EQ(layers, 1);
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
}

} // namespace
