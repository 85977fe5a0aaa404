// Both tables, headless, against the scripted peer: a whole hand from the login to the result and
// continue with the own seat at 1 and the banker at 2, and a table restored while its hand runs.
#include "NN/NNGameScene.h"
#include "YE/YEGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "peer/Scenario.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/GamePeerSession.h"
#include "support/HeadlessTableFixture.h"
#include "ui/Button.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace cocos2d;

namespace {

class GrabTablePeerTest : public HeadlessTableFixture {
protected:
    GrabTablePeerTest() : HeadlessTableFixture("QIX_GRAB_PNG_DIR") {}

    void startPeer(const char* file, const char* server)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(file, scenario));
        HeadlessTableFixture::startPeer(scenario, server);
    }
    void startScript(const char* script)
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        HeadlessTableFixture::startPeer(scenario, "niuniu", 100);
    }

    void tap(Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(node->convertToWorldSpaceAR(Vec2::ZERO));
        harness->step();
    }
    // Waits in real time, the client's frames standing still.
    static bool waitUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void finishPeer()
    {
        ASSERT_TRUE(stepUntil([&] { return peer->finished(); }));
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    template <class Table> Table* enter()
    {
        Scene* scene = Table::createScene();
        harness->runScene(scene);
        harness->step();
        return dynamic_cast<Table*>(scene->getChildren().at(0));
    }

    // The hand of the scripted peer up to the result; returns the table for the game's checks.
    template <class Table> Table* playHand(const char* file, const char* server)
    {
        startPeer(file, server);
        Table* table = enter<Table>();
        EXPECT_NE(table, nullptr);
        if (!table)
            return nullptr;
        EXPECT_TRUE(stepUntil([&] { return table->getGrabPanel()->isVisible(); })) << "the own grab turn";
        EXPECT_TRUE(table->getSeatNode(0)->isCounting());
        EXPECT_EQ(table->labelText("Text_roomname").find("(抽水:5%)") != std::string::npos, true);
        tap(table->getGrabPanel()->getChildByTag(701));
        EXPECT_FALSE(table->getGrabPanel()->isVisible());
        EXPECT_TRUE(stepUntil([&] { return table->getMultiplePanel()->isVisible(); })) << "the multiples";
        // The banker mark stands at the last grabber: server seat 2, view seat 1.
        EXPECT_TRUE(table->getBankerMark()->isVisible());
        EXPECT_EQ(table->getBankerMark()->getPosition(), table->chipIcon(1)->getPosition());
        tap(table->getMultiplePanel()->getChildByTag(803));
        EXPECT_FALSE(table->getMultiplePanel()->isVisible());
        EXPECT_EQ(sentCount("!^^!15@3.00$$"), 1);
        EXPECT_TRUE(stepUntil([&] { return table->getOutCardLayer()->getChildrenCount() > 0; })) << "the deal";
        EXPECT_EQ(table->labelText("Text_gold"), "997.00");
        EXPECT_EQ(table->betLabel(0)->getString(), "3");
        EXPECT_TRUE(table->betLabel(0)->isVisible()) << "the banker mark moved on from the own seat, its stake shows";
        EXPECT_FALSE(table->betLabel(1)->isVisible()) << "under the banker mark";
        // 0.1 s in, nothing has landed; the last of four seats' cards lands at 0.14 x cards.
        float deal = 0.14f * 4 * Table::kCards;
        harness->advance(deal - 0.1f, 1.0f / 60);
        EXPECT_FALSE(table->getOutCardLayer()->getChildrenCount() == 0);
        harness->advance(0.2f, 1.0f / 60);
        EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u);
        EXPECT_TRUE(stepUntil([&] { return table->getShowButton()->isVisible(); })) << "the show button after 2 s";
        EXPECT_TRUE(table->getOpenHint()->isVisible());
        tap(table->getShowButton());
        EXPECT_FALSE(table->getShowButton()->isVisible());
        EXPECT_TRUE(stepUntil([&] { return table->getResultLayer()->isVisible(); })) << "the result";
        EXPECT_FALSE(table->isHeartbeatScheduled());
        harness->advance(0.7f, 1.0f / 60);
        savePng(Table::kCards == 5 ? "niuniu-result.png" : "sangong-result.png");
        auto* result = table->getResultLayer();
        EXPECT_EQ(result->columnTexts(GrabResultLayer::NICKNAME), (std::vector<std::string>{"demo", "老王", "阿强", "小美"}));
        EXPECT_EQ(result->columnTexts(GrabResultLayer::COIN), (std::vector<std::string>{"21", "14", "-2", "-33"}));
        EXPECT_EQ(result->columnTexts(GrabResultLayer::STAKE), (std::vector<std::string>{"2", "1", "1", " "}));
        EXPECT_EQ(table->labelText("Text_gold"), "1018.00");
        return table;
    }

    void continueToTheNextTable(GrabResultLayer* result, std::function<bool()> seated)
    {
        tap(result->getContinueButton());
        EXPECT_EQ(sentCount("!^^!101@$$"), 1);
        EXPECT_FALSE(result->isVisible());
        EXPECT_TRUE(stepUntil(seated)) << "the next table state";
        finishPeer();
    }

};

TEST_F(GrabTablePeerTest, NiuNiuHandFromLoginToResultAndContinue)
{
    NNGameScene* table = playHand<NNGameScene>("niuniu-table.peer", "niuniu");
    ASSERT_NE(table, nullptr);
    // Own seat (view 0) niu seven; seat 2 (view 1) golden niu; seat 3 (view 2) niu niu; seat 0
    // (view 4) no niu.
    EXPECT_TRUE(table->getNiuHandNode(0)->isVisible());
    EXPECT_TRUE(table->getNiuHandNode(0)->getNiuEffect().isVisible());
    EXPECT_TRUE(table->getNiuHandNode(1)->getGoldenEffect().isVisible());
    EXPECT_FALSE(table->getNiuHandNode(1)->getNiuEffect().isVisible());
    EXPECT_TRUE(table->getNiuHandNode(2)->getNiuEffect().isVisible());
    EXPECT_FALSE(table->getNiuHandNode(4)->isVisible());
    EXPECT_TRUE(table->getHandNode(4)->getNoNiuEffect().isVisible());
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(4)->isVisible());
    table->getResultLayer()->setVisible(false);
    harness->step();
    savePng("niuniu-hands.png");
    table->getResultLayer()->setVisible(true);
    continueToTheNextTable(table->getResultLayer(), [table] { return table->getSeatNode(2)->isVisible(); });
}

TEST_F(GrabTablePeerTest, SanGongHandFromLoginToResultAndContinue)
{
    YEGameScene* table = playHand<YEGameScene>("sangong-table.peer", "yeyeye");
    ASSERT_NE(table, nullptr);
    // Own 9 points, seat 2 the bomb, seat 3 san gong, seat 0 4 points.
    EXPECT_TRUE(table->getHandNode(0)->getEffect(0).isVisible());
    EXPECT_TRUE(table->getHandNode(1)->getEffect(2).isVisible());
    EXPECT_FALSE(table->getHandNode(1)->getEffect(0).isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getEffect(1).isVisible());
    EXPECT_EQ(table->getHandNode(4)->getHandType(), 4);
    EXPECT_EQ(table->getResultLayer()->columnTexts(GrabResultLayer::HAND_TYPE)[0], TextTable::getInstance()->getString("yeyeye_9dian"));
    table->getResultLayer()->setVisible(false);
    harness->step();
    savePng("sangong-hands.png");
    table->getResultLayer()->setVisible(true);
    continueToTheNextTable(table->getResultLayer(), [table] { return table->getSeatNode(2)->isVisible(); });
}

TEST_F(GrabTablePeerTest, ATableEnteredDuringAHandIsRestored)
{
    startPeer("niuniu-restore.peer", "niuniu");
    NNGameScene* table = enter<NNGameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getHandNode(0)->getCardSprite(0)->isVisible(); }));
    finishPeer();
    // Own seat 3, banker 4 (view 1); seat 0 (view 2) shown golden niu; the own hand face down.
    EXPECT_TRUE(table->getBankerMark()->isVisible());
    EXPECT_EQ(table->getBankerMark()->getPosition(), table->chipIcon(1)->getPosition());
    EXPECT_TRUE(table->getNiuHandNode(2)->getGoldenEffect().isVisible());
    EXPECT_FALSE(table->getHandNode(2)->isVisible());
    EXPECT_TRUE(table->getHandNode(1)->getCardSprite(2)->isVisible()) << "seat 4 in play shows backs";
    EXPECT_FALSE(table->getHandNode(0)->getNoNiuEffect().isVisible());
    EXPECT_FALSE(table->getGrabPanel()->isVisible());
    EXPECT_FALSE(table->getMultiplePanel()->isVisible());
    EXPECT_FALSE(table->getShowButton()->isVisible());
    EXPECT_FALSE(table->getSeatNode(0)->isCounting());
}

} // namespace

namespace {

TEST_F(GrabTablePeerTest, SanGongTableEnteredDuringAHandIsRestored)
{
    startPeer("sangong-restore.peer", "yeyeye");
    YEGameScene* table = enter<YEGameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getHandNode(0)->getCardSprite(0)->isVisible(); }));
    finishPeer();
    EXPECT_TRUE(table->getHandNode(2)->getEffect(2).isVisible()) << "seat 0's bomb, already shown";
    EXPECT_FALSE(table->getHandNode(0)->getEffect(0).isVisible());
    EXPECT_FALSE(table->getSeatNode(0)->isCounting());
}

// Faults from the server: seats that are no seats, a trailing ';', a card and a hand type outside
// their tables, a result without rows, then the connection dropped before any result.
TEST_F(GrabTablePeerTest, FaultsFromTheServerChangeNothingTheyShouldNot)
{
    const char* script = "timeout 60\n[server niuniu]\nport 0\nexpect_timeout 30\n"
                         "expect 1@*&demo\nsend 1@0&demo&0&100&R&0.1&1\n"
                         "send 10@0&0&0&100&1&-1&demo#demo#1#0#0#0#0#0#;b#B#1#0#0#0#0#0#\n"
                         "expect 250\n"
                         "send 12@5&7\nsend 13@-2&1\nsend 119@9\n"
                         "send 16@1#2;\n"
                         "send 19@1#99,1,2,3,4#15#0\n"
                         "send 60@0\nexpect 101\nwait 200\nclose\n";
    startScript(script);
    NNGameScene* table = enter<NNGameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; })) << "the lost connection";
    finishPeer();
    EXPECT_EQ(sentCount("!^^!101@$$"), 1) << "one ready for a result without rows";
    EXPECT_FALSE(table->getSeatNode(0)->isCounting());
    EXPECT_EQ(table->getDelegate()->getPlayerInfo(0)->getBetCoin(), 0) << "the trailing ';' is no bet of seat 0";
    EXPECT_EQ(table->getDelegate()->getRoomInfo()->getBankerSeat(), -1);
    EXPECT_TRUE(table->getGroupingHint()->isVisible()) << "regrouped";
    auto* warning = table->getChildByTag(UIWarning::kTopTag);
    EXPECT_NE(warning, nullptr);
    EXPECT_TRUE(logged("niu type 15 is not in the table"));
    EXPECT_TRUE(logged("card code 99") || logged("99"));
}

// A server that sends the hand's end and closes at once, read by a client that comes to it only
// later (a busy machine): the heartbeat the table state asks for can no longer be written, and the
// result behind it still shows, without a warning.
TEST_F(GrabTablePeerTest, AResultSentJustBeforeTheServerClosesStillShows)
{
    const char* script = "timeout 60\n[server niuniu]\nport 0\nexpect_timeout 30\n"
                         "expect 1@*&demo\nsend 1@0&demo&0&100&R&0.1&1\n"
                         "send 10@0&0&0&100&1&-1&demo#demo#1#0#0#0#0#0#;b#B#1#0#0#0#0#0#\n"
                         "send 60@1&0#demo#0#1#5#3;1#B#1#0#-5#0\nclose\n";
    startScript(script);
    NNGameScene* table = enter<NNGameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return sentCount("!^^!1@501&demo&$$") == 1; }));
    // The client reads nothing until the server is done and gone.
    ASSERT_TRUE(waitUntil([&] { return peer->finished(); }));
    ASSERT_TRUE(stepUntil([&] { return CCSocketServer::getInstance()->getStatus() == 0; }));
    harness->steps(5);
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_EQ(table->getChildByTag(UIWarning::kTopTag), nullptr);
}

TEST_F(GrabTablePeerTest, ADropAfterAResultShowsNothingAndAWarningExitLeaves)
{
    const char* script = "timeout 60\n[server niuniu]\nport 0\nconnections 2\nexpect_timeout 30\n"
                         "expect 1@*&demo\nsend 1@0&demo&0&100&R&0.1&1\n"
                         "send 10@0&0&0&100&1&-1&demo#demo#1#0#0#0#0#0#;b#B#1#0#0#0#0#0#\n"
                         "send 60@1&0#demo#0#1#5#3;1#B#1#0#-5#0\n"
                         "wait 100\nclose\n";
    startScript(script);
    NNGameScene* table = enter<NNGameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getResultLayer()->isVisible() && CCSocketServer::getInstance()->getStatus() == 0; }));
    harness->steps(5);
    EXPECT_EQ(table->getChildByTag(UIWarning::kTopTag), nullptr) << "the server may close after a hand";
    // Continue connects again; the login follows and the next table comes.
    harness->advance(0.7f, 1.0f / 60);
    tap(table->getResultLayer()->getContinueButton());
    ASSERT_TRUE(stepUntil([&] { return table->getSeatNode(1)->isVisible(); }));
    EXPECT_EQ(sentCount("!^^!101@$$"), 0);
    finishPeer();
    // A warning that leaves: its OK sends the leave commands once and returns to the hall.
    table->showWarning("bye", true);
    Node* warning = table->getChildByTag(UIWarning::kTopTag);
    ASSERT_NE(warning, nullptr);
    harness->steps(2);
    table->retain(); // the hall replaces the table's scene
    tap(findNode(findNode(warning, "Node_warning"), "Button_ok"));
    EXPECT_EQ(sentCount("!^^!8@$$"), 1);
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    EXPECT_TRUE(table->isLeaving());
    table->release();
}

} // namespace
