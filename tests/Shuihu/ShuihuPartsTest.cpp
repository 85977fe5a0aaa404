// The double-up and the bonus ring against the scripted peer, from the slot and back.
#include "ShuihuSceneFixture.h"

#include "2d/Sprite.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

using namespace cocos2d;

namespace {
const char* kTwoLines = "8,8,8,8,1,5,5,5,2,3,7,2,7,1,6";
// Line 1 reads W W W 1 2: a wild run of three, one bonus game by the client's count.
const char* kWildRun = "7,8,7,8,7,0,0,0,1,2,8,7,8,7,8";
} // namespace

class ShuihuPartsTest : public ShuihuSceneFixture {
protected:
    BibeiLayer* dice() const { return game() ? game()->getDoubleUpLayer() : nullptr; }
    MaliLayer* ring() const { return game() ? game()->getBonusLayer() : nullptr; }
    ui::Button* diceButton(const char* group, const char* name) const
    {
        Node* node = group[0] == 'c' ? dice()->getPanel()->getChoiceGroup() : dice()->getPanel()->getStakeGroup();
        return dynamic_cast<ui::Button*>(node->getChildByName(name));
    }
    std::string diceLabel(const char* name) const
    {
        Node* info = ui::Helper::seekNodeByName(dice()->getPanel(), "Node_info");
        auto* text = info ? dynamic_cast<ui::Text*>(info->getChildByName(name)) : nullptr;
        return text ? text->getString() : "<missing>";
    }
    int warnings() const
    {
        int n = 0;
        for (Node* child : game()->getChildren())
            n += dynamic_cast<UIWarning*>(child) != nullptr;
        if (dice())
            for (Node* child : dice()->getChildren())
                n += dynamic_cast<UIWarning*>(child) != nullptr;
        return n;
    }
    // Taps the OK of the topmost warning.
    void closeWarning()
    {
        for (Node* owner : {static_cast<Node*>(game()), static_cast<Node*>(dice())})
            if (owner)
                for (Node* child : owner->getChildren())
                    if (auto* warning = dynamic_cast<UIWarning*>(child)) {
                        warning->onButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
                        harness->step();
                        return;
                    }
    }
    void spinToWin()
    {
        tapOp(4);
        ASSERT_TRUE(stepUntil([this] { return slot() && slot()->getState() == ShuihuLayer::kIdle &&
                                              panel()->getMode() == UIShuihuNode::kWinWaiting; }));
    }
};

TEST_F(ShuihuPartsTest, DoubleUpWonThenLost)
{
    startPeer(std::string("on 10 send 10@") + kTwoLines + "&12&4993&0\n"
              "on 7 send 7@bibei&4993\n"
              "on 20@*&2 send 20@3,5&2&12&20\n"
              "on 20@*&0 send 20@1,1&0&0&8\n"
              "on 91 send 91@Welcome to the slot#2\n");
    enterSlot();
    spinToWin();
    tapOp(1); // half
    EXPECT_EQ(sentCount("!^^!7@bibei$$"), 1);
    ASSERT_TRUE(stepUntil([this] { return dice() != nullptr; }));
    EXPECT_EQ(slot(), nullptr);
    EXPECT_FLOAT_EQ(delegate()->getPlayerInfo()->getUpMultiple(), 0.5f);
    EXPECT_EQ(dice()->getResultStrip()->getResults().size(), 10u);
    // The stake labels: half of 12 at a unit rate of 1.
    EXPECT_EQ(diceLabel("Text_yazhu"), "6");
    EXPECT_EQ(diceLabel("Text_yuanbao"), "4987.00");
    // The throw, then the choice.
    ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kChoosing; }));
    EXPECT_TRUE(dice()->getPanel()->getChoiceGroup()->isVisible());
    tapNode(diceButton("c", "Button_da"));
    EXPECT_EQ(sentCount("!^^!20@6.000000&2$$"), 1);
    EXPECT_TRUE(dice()->getCoinNode()->isVisible());
    EXPECT_FALSE(dice()->getCoinNode()->getChildByName("Sprite_gold2")->isVisible());
    ASSERT_TRUE(stepUntil([this] { return dice()->getResultStrip()->getResults().size() == 11u; }));
    EXPECT_EQ(dice()->getResultStrip()->getResults().back(), 2);
    EXPECT_TRUE(dice()->getDiceNode()->isVisible());
    EXPECT_TRUE(dice()->getCoinNode()->getChildByName("Sprite_gold2")->isVisible());
    EXPECT_EQ(diceLabel("Text_defen"), "12");
    const float stripX = dice()->getResultStrip()->getStrip()->getPositionX();
    harness->advance(1.1f);
    EXPECT_FLOAT_EQ(dice()->getResultStrip()->getStrip()->getPositionX(), stripX - 80);
    // The player won: the boss cries and the stake buttons appear.
    ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kStaking; }));
    savePng("shuihu_double_up.png");
    // A notice while the double-up shows is dropped.
    delegate()->sendNotice();
    ASSERT_TRUE(stepUntil([this] { return receivedCount("91@Welcome to the slot#2") == 2; }));
    // Double: 24 credits, more than the 20 the player has: refused with a warning.
    tapNode(diceButton("s", "Button_shuang"));
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(dice()->getPanel()->getMode(), UIBibeiNode::kStaking);
    EXPECT_FLOAT_EQ(delegate()->getPlayerInfo()->getUpMultiple(), 2.0f);
    closeWarning();
    // Take the score: back to the slot, which shows the brought-back win.
    tapNode(diceButton("s", "Button_defen"));
    ASSERT_NE(slot(), nullptr);
    EXPECT_EQ(dice(), nullptr);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kWinWaiting);
    EXPECT_EQ(label("Text_defen"), "12");
    EXPECT_EQ(sentCount("!^^!20@6.000000&2$$"), 1);

    // Full double-up from the slot, a bet on small, lost: the boss laughs, 1 s later the slot.
    tapOp(3);
    ASSERT_TRUE(stepUntil([this] { return dice() != nullptr; }));
    ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kChoosing; }));
    tapNode(diceButton("c", "Button_xiao"));
    EXPECT_EQ(sentCount("!^^!20@12.000000&0$$"), 1);
    ASSERT_TRUE(waitForServer([this] { return receivedStarting("20@") == 2; }));
    const double bet = harness->now();
    ASSERT_TRUE(stepUntil([this] { return slot() != nullptr; }));
    // 0.6 s to the result, the open and laugh animations of 1.5 s each and the 1-s pause.
    EXPECT_NEAR(harness->now() - bet, 0.6 + 1.5 + 1.5 + 1.0, 0.5);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    EXPECT_EQ(label("Text_defen"), "0");
    EXPECT_EQ(sentCount("!^^!91@$$"), 2);
    // The notice that came during the double-up was dropped: the new slot's strip is empty.
    EXPECT_EQ(slot()->getNotice()->getRemainingPasses(), 0);
    finishPeer();
}

TEST_F(ShuihuPartsTest, BonusRingOfTwoRunsEndingOnAnExitCell)
{
    startPeer(std::string("on 10 send 10@") + kWildRun + "&5&4996&2\n"
              "on 11 when n=0 send 11@1,2,3,4&0&5&2&2&4998&1\n"
              "on 11 when n=1 send 11@5,6,7,8&0&3&1&3&4999&0\n"
              "on 11 add n 1\n");
    enterSlot();
    tapOp(4);
    // The peer's answers are waited for without moving the clock; the slot and the ring then run
    // in simulated time.
    ASSERT_TRUE(waitForServer([this] { return receivedStarting("10@") == 1; }));
    ASSERT_TRUE(stepUntil([this] { return ring() != nullptr; }));
    EXPECT_EQ(slot(), nullptr);
    const double entered = harness->now();
    ASSERT_TRUE(stepUntil([this] { return sentCount("!^^!11@$$") == 1; }));
    EXPECT_NEAR(harness->now() - entered, 0.5, 0.1);
    ASSERT_TRUE(waitForServer([this] { return ring()->isRingRunning(); }));
    const double run = harness->now();
    const int steps = ring()->getStepCount();
    EXPECT_TRUE(steps == 53 || steps == 77 || steps == 101) << steps;
    EXPECT_EQ(ring()->getWaitList().size(), static_cast<size_t>(steps));
    // The first step after 51 ticks of 0.01 s.
    ASSERT_TRUE(stepUntil([this] { return ring()->getCurrentCell() == 1; }));
    EXPECT_NEAR(harness->now() - run, 0.51, 0.05);
    harness->advance(2.0f);
    savePng("shuihu_bonus_ring.png");
    ASSERT_TRUE(stepUntil([this] { return !ring()->isRingRunning(); }));
    EXPECT_EQ(ring()->getCurrentCell(), 5);
    // Cell 5 holds a prize: the next request 3.5 s later.
    const double prize = harness->now();
    ASSERT_TRUE(stepUntil([this] { return sentCount("!^^!11@$$") == 2; }));
    EXPECT_NEAR(harness->now() - prize, 3.5, 0.1);
    ASSERT_TRUE(waitForServer([this] { return ring()->isRingRunning(); }));
    ASSERT_TRUE(stepUntil([this] { return !ring()->isRingRunning(); }));
    EXPECT_EQ(ring()->getCurrentCell(), 3);
    // An exit cell with no game left: the slot 3 s later, the win brought back.
    const double exit = harness->now();
    ASSERT_TRUE(stepUntil([this] { return slot() != nullptr; }));
    EXPECT_NEAR(harness->now() - exit, 3.0, 0.1);
    EXPECT_EQ(delegate()->getPlayerInfo()->getMaliGames(), 0);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kWinWaiting);
    EXPECT_EQ(label("Text_defen"), "8"); // 5 + 2 + 1
    EXPECT_EQ(sentCount("!^^!11@$$"), 2);
    finishPeer();
}

TEST_F(ShuihuPartsTest, ACommandTwelveOpensTheRingAtOnceAndCommandsOfHiddenLayersAreIgnored)
{
    startPeer("on 30 send 12@0\n"
              "on 11 send 11@1,2,3,4&0&9&0&0&5000&0\n"
              "on 91 send 10@1,1,1,1,1,1,1,1,1,1,1,1,1,1,1&9&5000&0\n");
    enterSlot();
    tapTag(UIShuihuNode::kRank);
    ASSERT_TRUE(stepUntil([this] { return ring() != nullptr; }));
    // A spin result while the ring shows goes nowhere.
    delegate()->sendNotice();
    ASSERT_TRUE(stepUntil([this] { return ring()->isRingRunning() || slot() != nullptr; }));
    ASSERT_TRUE(stepUntil([this] { return slot() != nullptr; }));
    EXPECT_EQ(slot()->getState(), ShuihuLayer::kIdle);
    finishPeer();
}

TEST_F(ShuihuPartsTest, DiceOutsideOneToSixShowAsUnknownWithNoSum)
{
    startPeer(std::string("on 10 send 10@") + kTwoLines + "&12&4993&0\n"
              "on 7 send 7@bibei&4993\n"
              "on 20 send 20@2147483647,2147483647&2&24&5005\n");
    enterSlot();
    spinToWin();
    tapOp(3);
    ASSERT_TRUE(stepUntil([this] { return dice() != nullptr; }));
    ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kChoosing; }));
    const double bet = harness->now();
    tapNode(diceButton("c", "Button_da"));
    ASSERT_TRUE(stepUntil([this] { return dice()->getResultStrip()->getResults().size() == 11u; }));
    for (const std::string& sound : soundsSince(bet))
        EXPECT_EQ(sound.find("Dice_Number"), std::string::npos) << sound;
    EXPECT_TRUE(logged("die 2147483647 is outside 1 to 6"));
    EXPECT_TRUE(dice()->getDiceNode()->isVisible());
    finishPeer();
}
