// The hold'em table against the scripted game server, headless, with injected touches and
// stepped frames: whole hands played through the action bar, the raise panel and the group
// button, the faults a server may send, a drop after the result, and leaving.
#include "support/GamePeerSession.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeBounds.h"

#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "DZ/DZButtonNode.h"
#include "DZ/DZChipNode.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZGameScene.h"
#include "DZ/DZUIGongpaiNode.h"
#include "DZ/DZUIPlayerNode.h"
#include "DZ/DZUIResultLayer.h"
#include "GameHall/PlatformInfo.h"
#include "common/Cards/CardImages.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace cocos2d;

namespace {

class DZGameSceneTest : public HeadlessTableFixture {
protected:
    DZGameSceneTest() : HeadlessTableFixture("QIX_DZ_FRAMES") {}

    void startTable(const std::string& scenarioFile)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(scenarioFile, scenario));
        startTable(scenario);
    }

    // The scripts' waits are kept: they let the action bar finish its slide between own turns.
    void startTable(qixpeer::Scenario scenario)
    {
        startPeer(scenario, "texas", 100, "7");
        Scene* scene = DZGameScene::createScene();
        table = dynamic_cast<DZGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        harness->runScene(scene);
    }

    bool waitFor(const std::function<bool()>& done) { return stepUntil(done); }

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

    // Waits for the bar in and still, in `mode`, on the player's own turn.
    bool barReady(int mode)
    {
        DZButtonNode* bar = table->getButtonNode();
        const bool ready = waitFor([&] {
            return bar->getMode() == mode && bar->isShown() && !bar->isMoving() && table->getDelegate()->isBetOpen();
        });
        if (!ready)
            ADD_FAILURE() << "bar " << mode << ": mode " << bar->getMode() << " shown " << bar->isShown()
                          << " moving " << bar->isMoving();
        return ready;
    }

    void pressBar(int mode, int tag)
    {
        ASSERT_TRUE(barReady(mode));
        tapNode(table->getButtonNode()->getButton(tag));
    }

    void pressPanel(int tag) { tapNode(table->getChipNode()->getButton(tag)); }

    // How many client messages began with `wire` (as logged, the login without its key).
    int sentPrefix(const std::string& wire) const
    {
        int count = 0;
        for (const std::string& line : logLines)
            if (line.rfind("send:!^^!" + wire, 0) == 0)
                ++count;
        return count;
    }
    bool sent(const std::string& wire) const { return sentPrefix(wire) > 0; }

    void save(const char* name) { savePng(name); }

    DZGameScene* table = nullptr;
};

TEST_F(DZGameSceneTest, PlaysTwoHandsThroughTheBarThePanelAndTheGroupButton)
{
    startTable("holdem-hand.peer");
    ASSERT_TRUE(waitFor([&] { return table->getSeatView(0)->isVisible(); }));
    EXPECT_EQ(table->labelText("Text_roomname"), "德州一号(抽水:5%)");
    EXPECT_FALSE(table->getWaitingNode()->isVisible());
    EXPECT_TRUE(sent("1@7&demo&$$")) << "the login is logged without its key";
    EXPECT_TRUE(sent("91"));
    EXPECT_TRUE(sent("250"));
    // Own seat 1: server seats 1, 2, 0 sit at view seats 0, 1, 4.
    EXPECT_TRUE(table->getSeatView(1)->isVisible());
    EXPECT_TRUE(table->getSeatView(4)->isVisible());
    EXPECT_FALSE(table->getSeatView(2)->isVisible());

    // Before the flop: the big blind checks.  Any dealer or blind mark may show while any
    // seat's clock runs: none of the marks' places touches a clock.
    ASSERT_TRUE(barReady(0));
    std::vector<nodebounds::Box> marks, clocks;
    for (Node* mark : table->getFlagRoot()->getChildren())
        marks.push_back({mark->getName(), nodebounds::ownWorldRect(mark)});
    EXPECT_EQ(marks.size(), 8u);
    for (int v = 0; v < 5; ++v)
        clocks.push_back({"clock " + std::to_string(v), nodebounds::ownWorldRect(table->getSeatView(v)->getClockTimer())});
    for (const std::string& overlap : nodebounds::overlapsBetween(marks, clocks))
        ADD_FAILURE() << overlap;
    pressBar(0, 102);
    // The dealt cards: the own faces from command 30, the others' backs.
    ASSERT_TRUE(waitFor([&] { return table->getSeatView(0)->getCardSprite(1)->isVisible(); }));
    EXPECT_EQ(table->getChipLabelText(1401), "2");
    save("dz-preflop.png");

    // The flop: a call of 2 through the bar.
    pressBar(1, 102);
    ASSERT_TRUE(waitFor([&] { return table->getChipLabelText(1401) == "4"; }));
    EXPECT_EQ(table->labelText("Text_gold"), "4996");

    // The turn: the raise panel from 3 in steps of the small blind up to the maximum of 10.
    ASSERT_TRUE(barReady(1));
    tapNode(table->getButtonNode()->getButton(103));
    DZChipNode* panel = table->getChipNode();
    ASSERT_TRUE(waitFor([&] { return panel->isShown() && !panel->isMoving(); }));
    EXPECT_EQ(panel->getValueText(), "3");
    pressPanel(133);
    pressPanel(133);
    EXPECT_EQ(panel->getValueText(), "9");
    pressPanel(133);
    EXPECT_EQ(panel->getValueText(), "9") << "a step past the maximum is refused whole";
    pressPanel(131);
    EXPECT_EQ(panel->getValueText(), "10");
    pressPanel(128);
    EXPECT_EQ(panel->getValueText(), "3");
    pressPanel(132);
    save("dz-raise-panel.png");
    pressPanel(127);
    ASSERT_TRUE(waitFor([&] { return table->getChipLabelText(1401) == "9"; }));
    ASSERT_TRUE(waitFor([&] { return !panel->isShown() && !panel->isVisible(); })) << "hiding the bar closes it";

    // The river: a check; the board is whole.
    pressBar(0, 102);
    ASSERT_TRUE(waitFor([&] { return table->getBoardView()->getHandTypeSprite()->isVisible(); }));
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(table->getBoardView()->getCardSprite(k)->isVisible()) << k;
    EXPECT_EQ(table->getBoardView()->getEffectCount(), 1) << "the royal flush plays its effect";
    EXPECT_TRUE(table->getBoardView()->getFrame(0)->isVisible());
    EXPECT_FALSE(table->getBoardView()->getFrame(3)->isVisible());
    EXPECT_TRUE(table->getSeatView(0)->getWinMark()->isVisible());
    EXPECT_EQ(table->labelText("Text_gold"), "5013");
    harness->advance(0.25f);
    save("dz-showdown.png");
    // The hand's name under the board keeps clear of the own stake and seat.
    harness->advance(1.0f);
    std::vector<nodebounds::Box> title, own;
    nodebounds::addBox(title, "effect title", findNode(table->getBoardView(), "Text_title"));
    ASSERT_EQ(title.size(), 1u);
    nodebounds::addBox(own, "own chip", findByTag(table, 1501));
    nodebounds::addBox(own, "own bet", findByTag(table, 1401));
    nodebounds::addBox(own, "own seat", table->getSeatView(0));
    EXPECT_EQ(own.size(), 3u);
    for (const std::string& overlap : nodebounds::overlapsBetween(title, own))
        ADD_FAILURE() << overlap;

    // The result list: own row first, then by amount; the dealer is seat 2.
    DZUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::NICKNAME), (std::vector<std::string>{"1002", "1003", "1001"}));
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::WIN), (std::vector<std::string>{"13", "-4", "-9"}));
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::RANK), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::ZHUANG)[1], "Public/gy_jiesuan_xs_D.png");
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::SHENG)[2], "Public/gy_jiesuan_xs_shibai.png");
    EXPECT_TRUE(table->getGroupButton()->isVisible());
    harness->advance(1.0f);
    EXPECT_TRUE(result->getList(DZUIResultLayer::RANK)->isVisible());
    save("dz-result.png");
    // Moved aside, the list leaves the opened hands and the board in view.
    harness->tap(nodebounds::worldCentre(result->getAsideToggle()));
    harness->step();
    EXPECT_TRUE(result->isAside());
    save("dz-result-aside.png");
    harness->tap(nodebounds::worldCentre(result->getAsideToggle()));
    harness->step();
    EXPECT_FALSE(result->isAside());
    // Dragged from inside its frame the panel follows the pointer.
    const Vec2 centre = result->getPanelRoot()->getPosition();
    harness->drag(centre + Vec2(0, 150), centre + Vec2(-60, 110), 4);
    EXPECT_EQ(result->getPanelRoot()->getPosition(), centre + Vec2(-60, -40));

    // The next hand: the group button asks for it; the player folds.
    tapNode(table->getGroupButton());
    ASSERT_TRUE(waitFor([&] { return sent("26"); }));
    EXPECT_FALSE(result->isVisible());
    // The second deal: seat 0 (view 4) opened 5 and 18 in the first showdown; it is dealt backs.
    ASSERT_TRUE(barReady(1));
    harness->advance(1.5f);
    for (int j = 0; j < 2; ++j) {
        Sprite* card = table->getSeatView(4)->getCardSprite(j);
        EXPECT_TRUE(card->isVisible()) << j;
        EXPECT_EQ(card->getSpriteFrame()->getName(), CARD_IMAGES[0]) << j;
    }
    EXPECT_EQ(table->getSeatView(0)->getCardSprite(0)->getSpriteFrame()->getName(), CARD_IMAGES[7]);
    pressBar(1, 101);
    ASSERT_TRUE(waitFor([&] { return sent("16@-1.00"); }));
    ASSERT_TRUE(waitFor([&] { return table->getSeatView(0)->getMaskSprite()->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
    EXPECT_TRUE(table->getGroupButton()->isVisible()) << "the result shows it at once";

    // Leaving with the back key: 8, then 27.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    Node* dialog = table->getChildByTag(999);
    ASSERT_NE(dialog, nullptr);
    tapNode(ui::Helper::seekNodeByName(dialog, "Button_ok"));
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait()) << ::testing::PrintToString(peer->failures());
    EXPECT_EQ(sentPrefix("16@"), 5) << "one bet per own turn";
}

TEST_F(DZGameSceneTest, FaultsChangeNothingAndTheGroupButtonReconnectsAfterADrop)
{
    startTable("holdem-faults.peer");
    ASSERT_TRUE(waitFor([&] { return table->getSeatView(0)->isVisible(); }));
    EXPECT_EQ(table->labelText("Text_roomname"), "德州一号(抽水:29%)") << "the rake is rounded";
    // The own turn with a clock of 0 s: the bar comes, the clock does not.
    ASSERT_TRUE(barReady(1));
    EXPECT_FALSE(table->getSeatView(0)->getClockTimer()->isVisible());
    EXPECT_FALSE(table->getSeatView(0)->getClock().isRunning());
    EXPECT_FALSE(table->getSeatView(1)->getClock().isRunning()) << "the turn of seat 7 started no clock";
    // The flop's card 99 shows the back.
    ASSERT_TRUE(waitFor([&] { return table->getBoardView()->getCardSprite(0)->isVisible(); }));
    // Both presses in one frame, so no server message comes between them.
    tapNow(table->getButtonNode()->getButton(102));
    tapNow(table->getButtonNode()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
    EXPECT_EQ(sentPrefix("16@"), 1) << "a second press sends nothing";
    EXPECT_FALSE(table->getBoardView()->getHandTypeSprite()->isVisible()) << "hand type 12";
    EXPECT_EQ(table->getBoardView()->getEffectCount(), 0);
    EXPECT_EQ(table->getResultLayer()->columnTexts(DZUIResultLayer::NICKNAME), (std::vector<std::string>{"1002"}));

    // The drop after the result is silent; the group button connects and logs in again.
    ASSERT_TRUE(waitFor([&] { return CCSocketServer::getInstance()->getStatus() != 1; }));
    harness->steps(5);
    EXPECT_EQ(table->getChildByTag(50000), nullptr) << "no warning";
    tapNode(table->getGroupButton());
    ASSERT_TRUE(waitFor([&] { return sentPrefix("1@7&demo&$$") == 2; }));
    EXPECT_FALSE(sent("26")) << "the login takes the ready's place";
    ASSERT_TRUE(barReady(1));
    tapNode(table->getButtonNode()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait()) << ::testing::PrintToString(peer->failures());
}

TEST_F(DZGameSceneTest, AnExitWarningLeavesOnOkWithoutADisconnectWarning)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario("timeout 120\n[server texas]\nport 0\nexpect_timeout 60\nexpect 1@7&demo\n"
                                       "send 1@5000&welcome&0&room&0.05\nsend 255@bye\nexpect 8\nexpect 27\n",
                                       scenario, error))
        << error;
    startTable(scenario);
    UIWarning* warning = nullptr;
    ASSERT_TRUE(waitFor([&] { return (warning = dynamic_cast<UIWarning*>(table->getChildByTag(50000))) != nullptr; }));
    Node* ok = ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok");
    ASSERT_NE(ok, nullptr);
    // The table goes away with the tap: nothing of it is touched afterwards.
    harness->tap(ok->convertToWorldSpace(Vec2(ok->getContentSize().width / 2, ok->getContentSize().height / 2)));
    EXPECT_TRUE(logged("Disconnect while leaving, not shown"));
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait()) << ::testing::PrintToString(peer->failures());
}

} // namespace
