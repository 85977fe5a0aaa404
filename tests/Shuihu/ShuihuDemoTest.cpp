// The demo's Shuihu room through the real scene: spins from its cycle, a double-up won, the bonus
// ring and the gold following bets and wins.
#include "ShuihuSceneFixture.h"
#include "support/DemoScenario.h"
#include "support/GamePeerSession.h"

#include "Shuihu/ShuihuPanels.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/ListView.h"
#include "ui/Helper.h"

using namespace cocos2d;

class ShuihuDemoTest : public ShuihuSceneFixture {
protected:
    void startDemo()
    {
        std::string error;
        peer = startDemoPeer(error);
        ASSERT_NE(peer, nullptr) << error;
        pointSessionAt(*peer, "shuihu", "801", "demosession2026");
    }
    // One spin from idle until the slot is idle again (the bonus ring, if any, played out).
    void spinAndWait()
    {
        if (panel()->getMode() != UIShuihuNode::kIdle)
            tapOp(4);
        tapOp(4);
        ASSERT_TRUE(stepUntil([this] { return slot() == nullptr || slot()->getState() != ShuihuLayer::kIdle; }));
        ASSERT_TRUE(stepUntil([this] { return slot() != nullptr && slot()->getState() == ShuihuLayer::kIdle; }));
    }
    // The full double-up from the slot, the dice thrown and `choice` ("Button_da", "Button_xiao")
    // tapped once the choice shows.
    BibeiLayer* doubleUpOn(const char* choice)
    {
        tapOp(3);
        if (!stepUntil([this] { return game()->getDoubleUpLayer() != nullptr; }))
            return nullptr;
        BibeiLayer* dice = game()->getDoubleUpLayer();
        if (!stepUntil([dice] { return dice->getPanel()->getMode() == UIBibeiNode::kChoosing; }))
            return nullptr;
        tapNode(dice->getPanel()->getChoiceGroup()->getChildByName(choice));
        return dice;
    }
    // The first warning over the slot once one shows, or null.
    UIWarning* firstWarning()
    {
        UIWarning* found = nullptr;
        waitForServer([this, &found] {
            for (Node* child : game()->getChildren())
                if ((found = dynamic_cast<UIWarning*>(child)))
                    return true;
            return false;
        });
        return found;
    }
    // The ranking panel once it lists `rows` players, or null.
    ShuihuRankLayer* rankingOf(int rows)
    {
        ShuihuRankLayer* found = nullptr;
        waitForServer([this, &found, rows] {
            for (Node* child : game()->getChildren())
                if ((found = dynamic_cast<ShuihuRankLayer*>(child)) && static_cast<int>(found->getNameList()->getItems().size()) == rows)
                    return true;
            return false;
        });
        return found && static_cast<int>(found->getNameList()->getItems().size()) == rows ? found : nullptr;
    }
};

TEST_F(ShuihuDemoTest, TheDemoRoomPlaysItsCycle)
{
    startDemo();
    enterSlot();
    EXPECT_EQ(label("Text_room"), "水浒演示场");
    EXPECT_EQ(credits(), "5000");
    spinAndWait(); // no win
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    EXPECT_EQ(delegate()->getPlayerInfo()->getGold(), 4991);
    spinAndWait(); // two lines, 12
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kWinWaiting);
    EXPECT_EQ(label("Text_defen"), "12");
    EXPECT_EQ(delegate()->getEvaluator()->getLines().size(), 2u);
    // Double-up on big: won, the stake doubled.
    BibeiLayer* dice = doubleUpOn("Button_da");
    ASSERT_NE(dice, nullptr);
    ASSERT_TRUE(stepUntil([dice] { return dice->getPanel()->getMode() == UIBibeiNode::kStaking; }));
    EXPECT_FLOAT_EQ(delegate()->getPlayerInfo()->getLastWin(), 24);
    EXPECT_EQ(delegate()->getPlayerInfo()->getGold(), 4991 - 9 + 12 + 12);
    tapNode(dice->getPanel()->getStakeGroup()->getChildByName("Button_defen"));
    ASSERT_NE(slot(), nullptr);
    EXPECT_EQ(label("Text_defen"), "24");
    spinAndWait(); // no win, and another player's prize
    UIWarning* prize = firstWarning();
    ASSERT_NE(prize, nullptr);
    prize->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
    spinAndWait(); // the wild run: the bonus ring, two runs, back to the slot
    EXPECT_EQ(sentCount("!^^!11@$$"), 2);
    EXPECT_EQ(delegate()->getPlayerInfo()->getMaliGames(), 0);
    EXPECT_EQ(delegate()->getPlayerInfo()->getGold(), 5006 - 9 - 9 + 6 + 20 + 10);
    EXPECT_EQ(label("Text_defen"), "36"); // 6 + 20 + 10
    spinAndWait(); // all men
    EXPECT_EQ(delegate()->getEvaluator()->getPrizeType(), ShuihuLineEvaluator::kAllMen);
    tapTag(UIShuihuNode::kRank);
    ASSERT_NE(rankingOf(3), nullptr);
}

// The scripted session of tests/scenarios: the same cycle as the demo, a double-up won then lost,
// the ranking, and the closing warning that takes the player back to the hall.
TEST_F(ShuihuDemoTest, TheScriptedSessionEndsWithItsClosingWarning)
{
    startScenarioServer("shuihu-session.peer", "game");
    enterSlot();
    spinAndWait(); // no win
    spinAndWait(); // two lines, 12
    ASSERT_EQ(label("Text_defen"), "12");
    // Big: won, the stake doubled; taken back to the slot.
    BibeiLayer* dice = doubleUpOn("Button_da");
    ASSERT_NE(dice, nullptr);
    ASSERT_TRUE(stepUntil([dice] { return dice->getPanel()->getMode() == UIBibeiNode::kStaking; }));
    tapNode(dice->getPanel()->getStakeGroup()->getChildByName("Button_defen"));
    ASSERT_NE(slot(), nullptr);
    EXPECT_EQ(label("Text_defen"), "24");
    // Small: lost, back to the slot with nothing to take.
    ASSERT_NE(doubleUpOn("Button_xiao"), nullptr);
    EXPECT_EQ(sentCount("!^^!20@24.000000&0$$"), 1);
    ASSERT_TRUE(stepUntil([this] { return slot() != nullptr; }));
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    EXPECT_EQ(label("Text_defen"), "0");
    spinAndWait(); // no win, and another player's prize
    UIWarning* prize = firstWarning();
    ASSERT_NE(prize, nullptr);
    prize->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
    spinAndWait(); // the wild run: two bonus runs
    EXPECT_EQ(sentCount("!^^!11@$$"), 2);
    spinAndWait(); // all men
    spinAndWait(); // a full screen
    EXPECT_EQ(delegate()->getEvaluator()->getPrizeType(), ShuihuLineEvaluator::kFullScreen);
    tapTag(UIShuihuNode::kRank);
    ShuihuRankLayer* ranking = rankingOf(3);
    ASSERT_NE(ranking, nullptr);
    ranking->removeFromParent();
    // The seventh spin: the closing warning, whose OK leaves for the hall.
    if (panel()->getMode() != UIShuihuNode::kIdle)
        tapOp(4);
    tapOp(4);
    UIWarning* closing = firstWarning();
    ASSERT_NE(closing, nullptr);
    closing->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
    ASSERT_TRUE(stepUntil([this] { return game() == nullptr; }));
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
    finishPeer();
}
