// The Zha Jin Hua table played through its buttons against the scripted server: two hands from
// the login to the result, the comparison's animation, the result panel and leaving.
#include "JHTableFixture.h"
#include "support/DemoScenario.h"

#include "common/CardTable/CardTableNoticePlace.h"
#include "common/PublicUI/UINotice.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "base/EventKeyboard.h"
#include "common/Cards/CardDealLayer.h"
#include "common/Cards/CardImages.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

// Gives an empty name for a null node, a node that is no sprite or a sprite with no frame, so a
// missing card shows up as a failed comparison of names instead of a crash.
std::string frameOf(Node* card)
{
    auto* sprite = dynamic_cast<Sprite*>(card);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

class JHGameSceneTest : public JHTableFixture {
protected:
    JHMainOperatorNode* panel() const { return table->getActionPanel(); }
    // A turn seat read from here is the server's seat number, while hands, bet labels and banker
    // flags are asked for by place on the screen.
    const JHRoomInfo& room() const { return table->getDelegate()->getRoomInfo(); }
    // Waits for the player's turn with the panel ready for an action.
    bool ownTurn()
    {
        // The seat is checked as well as the panel because 1 is the player's seat in the scripted
        // room only; the demo room tests wait on the panel's turn flag alone.
        return waitFor([&] { return panel()->isTurnActive() && panel()->isVisible() && room().getTurnSeat() == 1; });
    }
    // The tags used here: 100 turns automatic following on and 106 turns it off, 101 opens the
    // compare panel, 102 follows, 104 looks, 105 opens the raise amounts, of which 107 is one step
    // and 108 two. An opponent to compare with has tag 201 plus the place, so place 4 is 205.
    void press(int tag) { tapNode(panel()->getButton(tag)); }
};

// The steps keep to the order of the scripted hand. A wait is an ASSERT because the checks after
// it read the state it waits for; an EXPECT lets the hand play on, so one run can report several
// differences.
TEST_F(JHGameSceneTest, PlaysTwoHandsThroughTheTable)
{
    startTable("jinhua-hand.peer");
    ASSERT_TRUE(waitFor([&] { return table->labelText("Text_roomname") == "Room A(抽水:5%)"; }));
    EXPECT_TRUE(table->getWaitingNode()->isVisible()) << "grouping until the table state";
    EXPECT_EQ(table->labelText("Text_gold"), "1000.00");
    EXPECT_EQ(table->labelText("Text_dizhu"), "1");
    EXPECT_EQ(table->labelText("Text_dingzhu"), "10");
    EXPECT_EQ(table->labelText("Text_shangxian"), "100");
    // The notice strip's clip ends well before "金币".
    EXPECT_GE(nodebounds::ownWorldRect(ui::Helper::seekNodeByName(table, "Label_gold")).getMinX() -
                  (table->getNotice()->getPositionX() + cardtable::kNoticeClipRight),
              cardtable::kNoticeLabelGap - 0.5f);

    // The table state turns the seats: the player (seat 1) at place 0, robotB at 1, robotA at 4.
    ASSERT_TRUE(waitFor([&] { return table->getSeatNode(0)->isVisible(); }));
    EXPECT_FALSE(table->getWaitingNode()->isVisible());
    // With five seats the place is (seat - 1 + 5) % 5 for a player in seat 1: robotA in seat 0
    // comes to place 4 and robotB in seat 2 to place 1.
    EXPECT_EQ(table->getSeatNode(1)->getNameText()->getString(), "robotB");
    EXPECT_EQ(table->getSeatNode(4)->getNameText()->getString(), "robotA");
    EXPECT_FALSE(table->getSeatNode(2)->isVisible());
    ASSERT_TRUE(waitFor([&] { return sent("!^^!250@$$"); })) << "a heartbeat at the table state";

    // The deal: antes, the banker flag at robotB's place, nine cards from the banker down.
    ASSERT_TRUE(waitFor([&] { return table->getActionPanel()->isVisible(); }));
    EXPECT_TRUE(table->getBankerFlag(1)->isVisible());
    EXPECT_FALSE(table->getHand(0)->getCardSprite(0)->isVisible()) << "the cards are still flying";
    // The table's own deal: a card lands every 0.171 s.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(table->getDealLayer()->getTiming().landTime(i), 0.171f * static_cast<float>(i + 1), 1e-5f) << i;
    // Counting down from the banker at place 1, the deal goes to place 0 and then round to 4, so
    // the third card there is the ninth and last, due 9 x 0.171 = 1.539 s into the deal.
    ASSERT_TRUE(waitFor([&] { return table->getHand(4)->getCardSprite(2)->isVisible(); }));
    // Three antes of 1.
    EXPECT_EQ(table->labelText("Text_caichi"), "3.00");
    // The first number is the price for the player now, the second what the player has put in so
    // far: here the ante.
    EXPECT_EQ(table->getBetLabel(0)->getString(), "1 / 1");
    ASSERT_TRUE(waitFor([&] { return frameOf(table->getHand(0)->getCardSprite(2)) == CARD_IMAGES[40]; }));
    // Image 0 is the plain back: robotB's cards are not known to the player, whose own aces are
    // images 14, 27 and 40, 13 apart.
    EXPECT_EQ(frameOf(table->getHand(1)->getCardSprite(0)), CARD_IMAGES[0]);

    // Own turn: look, then follow at the looked stake.
    ASSERT_TRUE(ownTurn());
    EXPECT_TRUE(table->getSeatNode(0)->isClockRunning());
    EXPECT_TRUE(panel()->getButton(104)->isEnabled());
    EXPECT_TRUE(panel()->getButton(107)->isEnabled());
    saveFrame("jinhua-turn.png");
    tapNow(panel()->getButton(104));
    EXPECT_FALSE(panel()->isTurnActive()) << "a look ends the turn until the server confirms it";
    // Pressed between the look and its confirmation, when the turn is inactive. The count of sent
    // bets is checked only after the turn has come back, so a bet let through by this press would
    // show up there.
    tapNow(panel()->getButton(102));
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(table->getBetLabel(0)->getString(), "2 / 1") << "looked: twice the stake";
    EXPECT_EQ(sentCount("!^^!17@"), 0) << "the follow pressed before the confirmation sent nothing";
    EXPECT_FALSE(panel()->getButton(104)->isVisible()) << "no second look";
    press(102);
    // The stake of 1, doubled for a player who has looked.
    ASSERT_TRUE(waitFor([&] { return sent("!^^!17@2.00$$"); }));
    EXPECT_FALSE(panel()->isTurnActive());

    // robotA's turn: only the switch works; automatic following goes on.
    ASSERT_TRUE(waitFor([&] { return room().getTurnSeat() == 0; }));
    // A follow out of turn must be dropped, while the switch pressed next must work. The count of
    // two bets further down proves the first half.
    press(102);
    press(100);
    EXPECT_TRUE(panel()->isAutoFollow());
    EXPECT_TRUE(panel()->getButton(106)->isVisible());
    // The next own turn follows by itself 2 s after it starts.
    ASSERT_TRUE(waitFor([&] { return room().getTurnSeat() == 1 && panel()->isTurnActive(); }));
    // Taken on the step that first sees the turn, so the measured 2 s can be off by the length of
    // a step; the tolerance allows for that.
    const double turnStart = harness->now();
    ASSERT_TRUE(waitFor([&] { return !panel()->isTurnActive(); }));
    EXPECT_NEAR(harness->now() - turnStart, 2.0, 0.05);
    ASSERT_TRUE(waitFor([&] { return sent("!^^!17@6.00$$"); }));
    // The two are the follow at 2.00 and the automatic one at 6.00.
    EXPECT_EQ(sentCount("!^^!17@"), 2) << "nothing sent while it was not the player's turn";

    // Automatic following off, raise two steps: 6 + 2 x 2 = 10.
    ASSERT_TRUE(waitFor([&] { return room().getTurnSeat() == 0; }));
    // Switched off while robotA is still to act; left on, it could follow 2 s into the player's
    // next turn and take the place of the raise.
    press(106);
    EXPECT_FALSE(panel()->isAutoFollow());
    ASSERT_TRUE(ownTurn());
    press(105);
    EXPECT_TRUE(panel()->getButton(108)->isVisible());
    press(108);
    ASSERT_TRUE(waitFor([&] { return sent("!^^!17@10.00$$"); }));
    ASSERT_TRUE(waitFor([&] { return !panel()->getButton(108)->isVisible(); })) << "amounts hidden after the action";

    // Compare with robotA, at place 4: button 205.
    ASSERT_TRUE(ownTurn());
    press(101);
    EXPECT_TRUE(panel()->getComparePanel()->isVisible());
    EXPECT_FALSE(panel()->getButton(203)->isVisible()) << "no player at place 2";
    EXPECT_FALSE(panel()->getButton(202)->isVisible()) << "robotB gave up";
    press(205);
    // The message names robotA by seat 0, although the button pressed was the one for place 4.
    ASSERT_TRUE(waitFor([&] { return sent("!^^!13@0$$"); }));
    ASSERT_TRUE(waitFor([&] { return table->getCompareNode()->isVisible(); }));
    const double compareStart = harness->now();
    // The price is twice the 10 paid last, and the total is 1 + 2 + 6 + 10 + 20 = 39.
    EXPECT_EQ(table->getBetLabel(0)->getString(), "20 / 39") << "the price of a looked challenger";
    // The hand at the seat is hidden while the comparison shows its cards, and comes back a little
    // after the comparison node has gone, which is why the two are timed separately.
    EXPECT_FALSE(table->getHand(4)->isVisible());
    ASSERT_TRUE(waitFor([&] { return harness->now() - compareStart > 1.0; }));
    saveFrame("jinhua-compare.png");
    ASSERT_TRUE(waitFor([&] { return !table->getCompareNode()->isVisible(); }));
    EXPECT_NEAR(harness->now() - compareStart, 3.5, 0.1);
    ASSERT_TRUE(waitFor([&] { return table->getHand(4)->isVisible(); }));
    EXPECT_NEAR(harness->now() - compareStart, 3.67, 0.1);
    EXPECT_EQ(frameOf(table->getHand(4)->getCardSprite(0)), JHHandCardNode::kLost);
    EXPECT_TRUE(table->getSeatNode(4)->getMaskSprite()->isVisible());

    // Every hand opened: the player's three aces win with type 5.
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->isWinShown(); }));
    // Opening the hands replaces the lost mark with the card's face.
    EXPECT_EQ(frameOf(table->getHand(4)->getCardSprite(0)), CARD_IMAGES[1]);
    EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(0)), CARD_IMAGES[14]);
    EXPECT_TRUE(table->getHandTypeSprite()->isVisible());
    // Type 5 is drawn with the picture numbered 12, so the type cannot be read off the file name.
    EXPECT_EQ(frameOf(table->getHandTypeSprite()), "Public/gy_ResultType_12.png");
    EXPECT_FALSE(panel()->isVisible());
    saveFrame("jinhua-showall.png");

    // The result: own row first, the rest highest first; dragged, then continued.
    JHUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
    EXPECT_EQ(result->columnTexts(0), (std::vector<std::string>{"1002", "1003", "1001"}));
    // The rows match the ids in column 0: 1002 is the player, then -1 stands before -12.
    EXPECT_EQ(result->columnTexts(2), (std::vector<std::string>{"40", "-1", "-12"}));
    EXPECT_EQ(result->columnTexts(1)[1], CardTableResultLayer::kLosePicture);
    // The 981 is the opening 1000 less the 1, 2, 6 and 10 already paid.
    EXPECT_EQ(table->labelText("Text_gold"), "1001.00") << "981, less the price of 20, plus the win of 40";
    harness->advance(0.7f);
    saveFrame("jinhua-result.png");
    // Read after the 0.7 s advance, because the positions after the drags are compared with it
    // exactly.
    const Vec2 home = result->getActionNode()->getPosition();
    // From (10, 10) to (60, -20) off the frame's position is a move of (50, -30), and the frame
    // has to move by just that, without jumping to the finger.
    harness->drag(home + Vec2(10, 10), home + Vec2(60, -20), 5);
    EXPECT_EQ(result->getActionNode()->getPosition(), home + Vec2(50, -30));
    harness->drag(Vec2(5, 5), Vec2(100, 100), 5);
    EXPECT_EQ(result->getActionNode()->getPosition(), home + Vec2(50, -30)) << "a drag outside the frame";
    tapNode(result->getContinueButton());
    ASSERT_TRUE(waitFor([&] { return sent("!^^!101@$$"); }));
    EXPECT_FALSE(result->isVisible());
    // A hidden panel must not go on taking touches meant for the table.
    EXPECT_FALSE(result->hasDragListener());

    // Second hand: robotB compares with the player and wins.
    ASSERT_TRUE(waitFor([&] { return table->getCompareNode()->isVisible(); }));
    EXPECT_TRUE(table->getBankerFlag(4)->isVisible()) << "robotA the banker";
    // Both conditions are needed, since the hand returns slightly later than the comparison node
    // disappears.
    ASSERT_TRUE(waitFor([&] { return !table->getCompareNode()->isVisible() && table->getHand(0)->isVisible(); }));
    EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(1)), JHHandCardNode::kLost);
    EXPECT_TRUE(table->getSeatNode(0)->getMaskSprite()->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(table->getGroupButton()->isVisible());
    const double lost = harness->now();
    ASSERT_TRUE(waitFor([&] { return table->getGroupButton()->isVisible(); }));
    EXPECT_NEAR(harness->now() - lost, 3.0, 0.05);

    // Leaving with the back key.
    harness->key(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    Node* dialog = table->getChildByTag(999);
    ASSERT_NE(dialog, nullptr);
    harness->key(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    int dialogs = 0;
    // Counted by type, because a lookup by tag returns the first match and would not notice a
    // second dialog.
    for (Node* child : table->getChildren())
        dialogs += dynamic_cast<UIDialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1) << "one exit question at a time";
    tapNode(ui::Helper::seekNodeByName(dialog, "Button_ok"));
    finishPeer();
    EXPECT_TRUE(sent("!^^!8@$$"));
    EXPECT_TRUE(sent("!^^!102@$$"));
    // Checked last, so that the log of both hands and of the leaving is covered.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("C0FFEE"), std::string::npos) << line;
}

} // namespace

namespace {

// The demo room: the hand a player plays with ./run.sh, its fixed ports moved to free ones.
TEST_F(JHGameSceneTest, DemoRoomPaysWhatTheRobotsPutInAfterARaise)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(loadDemoScenario(scenario, error)) << error;
    startTable(scenario);
    ASSERT_TRUE(waitFor([&] { return panel()->isTurnActive(); }));
    // A raise to 2 makes the stake 2: robot2 compares at 4 and loses its 5, robot1 its ante.
    press(105);
    press(107);
    ASSERT_TRUE(waitFor([&] { return sent("!^^!17@2.00$$"); }));
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
    // robot2 loses its ante of 1 and the 4 of the comparison, robot1 its ante of 1, and the
    // player's 6 is the sum of the two.
    EXPECT_EQ(table->getResultLayer()->columnTexts(2), (std::vector<std::string>{"6", "-1", "-5"}));
    EXPECT_EQ(table->labelText("Text_gold"), "5006.00");
}

TEST_F(JHGameSceneTest, DemoRoomPlaysOneHandAndEndsWithAWarning)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(loadDemoScenarioOnFreePorts(scenario, error, -1)) << error;
    startTable(scenario);
    ASSERT_TRUE(waitFor([&] { return panel()->isTurnActive(); }));
    EXPECT_EQ(table->getSeatNode(1)->getNameText()->getString(), "robot1");
    press(104);
    // The look has already ended the turn, so this waits for the server's answer; a follow pressed
    // sooner would be dropped.
    ASSERT_TRUE(waitFor([&] { return panel()->isTurnActive(); })) << "the look is confirmed";
    press(102);
    ASSERT_TRUE(waitFor([&] { return table->getCompareNode()->isVisible(); })) << "robot2 compares";
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
    EXPECT_EQ(table->getResultLayer()->columnTexts(0).front(), "10001");
    harness->advance(0.7f);
    tapNode(table->getResultLayer()->getContinueButton());
    // The hand is followed by a warning here, where the scripted room goes on to a second hand.
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    Node* warning = table->getChildByTag(UIWarning::kTopTag);
    // The button is looked up below Node_warning, so a button of the same name elsewhere in the
    // warning is not taken by mistake.
    tapNode(ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok"));
    ASSERT_TRUE(waitFor([&] { return sent("!^^!102@$$"); }));
}

// The winner's frame round any hand leaves the room's title, limits, stakes, pot and gold readable.
TEST_F(JHGameSceneTest, WinnersFramesLeaveTheRoomTextsFree)
{
    startTable("jinhua-hand.peer");
    ASSERT_TRUE(waitFor([&] { return table->labelText("Text_roomname") == "Room A(抽水:5%)"; }));
    auto* title = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(table, "Text_roomname"));
    ASSERT_NE(title, nullptr);
    // Set after the room's own title has arrived, which would otherwise overwrite the longer one.
    title->setString("金花演示场(抽水:5%)"); // the demo room's title, wider than this room's
    for (int view = 0; view < JHGameScene::kSeats; ++view) {
        // The frame is switched on directly, without playing a hand, so places that no player of
        // the scripted room takes are measured too.
        table->getHand(view)->setWin(true);
        Node* frame = ui::Helper::seekNodeByName(table->getHand(view), "Sprite_frame");
        ASSERT_NE(frame, nullptr);
        // A hidden frame would make the overlap checks below meaningless.
        ASSERT_TRUE(frame->isVisible());
        const Rect box = nodebounds::ownWorldRect(frame);
        for (const char* name : {"Text_roomname", "Label_gold", "Text_gold", "Text_dizhu", "Text_dingzhu",
                                 "Text_shangxian", "Text_caichi", "Text_anma", "Text_mingma"}) {
            Node* text = ui::Helper::seekNodeByName(table, name);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_FALSE(nodebounds::overlap(box, nodebounds::ownWorldRect(text))) << name << " under hand " << view;
        }
    }
}

} // namespace
