// The table's answers to single commands, fed straight to its delegate once it is logged in and
// seated (own server seat 0), on the headless engine with stepped time.
#include "DDZTableFixture.h"

#include "actions/Actions.h"
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZSeatNodes.h"
#include "ui/Button.h"
#include "ui/Helper.h"

using namespace cocos2d;

namespace {

using DDZGameSceneEventsTest = DDZTableFixture;
using Cards = std::vector<unsigned char>;

TEST_F(DDZGameSceneEventsTest, BottomCardsAreCoveredUnlessTheLandlordComesFirst)
{
    for (bool landlordInTime : {false, true}) {
        receive("12@1&0&1#17;1#17;1#17");
        harness->advance(landlordInTime ? 2.0f : 4.2f);
        if (landlordInTime)
            receive("19@1#54,15,16");
        harness->advance(3.0f);
        DDZCardDipaiNode* bottom = table->getDipaiNode();
        EXPECT_TRUE(bottom->getCard(0)->isVisible()) << landlordInTime;
        EXPECT_EQ(bottom->getCard(0)->getCard(), landlordInTime ? 0x4F : 0x00) << landlordInTime;
    }
    EXPECT_EQ(table->getBoard(1)->getCardSprites().size(), 20u) << "the landlord got three more";
}

TEST_F(DDZGameSceneEventsTest, SortButtonSwitchesBetweenTwoOrders)
{
    receive("9@");
    receive("10@0&0&0&5000&0&-1&0&1&100&&0&0&;;");
    receive("51@1&6&5,18,31,9,22,4");   // 5 5 5 9 9 4
    const Cards first = shownHand(0);
    ASSERT_EQ(first.size(), 6u);
    for (int press = 1; press <= 2; ++press) {
        table->onButtonClicked(table->getSortButton(), ui::Widget::TouchEventType::ENDED);
        if (press == 1) {
            EXPECT_NE(shownHand(0), first);
        }
    }
    EXPECT_EQ(shownHand(0), first);
}

TEST_F(DDZGameSceneEventsTest, ShowSenderRevealsTheNodeItsActionRunsOn)
{
    Node* hidden = Node::create();
    hidden->setVisible(false);
    table->addChild(hidden);
    hidden->runAction(Sequence::create(DelayTime::create(0.5f), CallFuncN::create([this](Node* n) { table->showSender(n); }),
                                       nullptr));
    harness->advance(0.3f);
    EXPECT_FALSE(hidden->isVisible());
    harness->advance(0.4f);
    EXPECT_TRUE(hidden->isVisible());
    table->showSender(nullptr); // no sender: nothing happens
    hidden->removeFromParent();
}

TEST_F(DDZGameSceneEventsTest, PassesTipsAndTricks)
{
    receive("24@15&1&1");
    receive("25@1&1&17,30&2&2&4&0&15&1&2");
    EXPECT_EQ(table->getOutList(1)->getCardSprites().size(), 2u);
    const size_t before = table->getChildrenCount();
    receive("24@15&2&1&17,30&2&2&4&0");
    receive("25@1&2&-1&0&0&0&0&17&1&2");
    EXPECT_EQ(table->getChildrenCount(), before + 1) << "the pass tip at seat 2";
    EXPECT_TRUE(table->getOutList(2)->getCardSprites().empty());
    harness->advance(2.0f);
    EXPECT_EQ(table->getChildrenCount(), before) << "the tip fades and goes";
    // Back to the seat that played last: a new trick clears every played-card area.
    receive("24@15&0&1&17,30&2&2&4&0");
    receive("25@1&0&-1&0&0&0&0&17&1&2");
    receive("24@15&1&1");
    EXPECT_TRUE(table->getOutList(1)->getCardSprites().empty());
}

TEST_F(DDZGameSceneEventsTest, TrusteeshipOnTheOwnTurnMovesThePanel)
{
    DDZOperatorNode* panel = table->getOperatorNode();
    receive("24@15&0&0");
    harness->advance(0.5f);
    ASSERT_TRUE(panel->isShown());
    receive("22@0&1&1");
    harness->advance(0.5f);
    EXPECT_FALSE(panel->isShown());
    EXPECT_TRUE(table->getAutoNode()->isVisible());
    receive("22@0&0&1");
    harness->advance(0.5f);
    EXPECT_TRUE(panel->isShown());
    EXPECT_FALSE(table->getAutoNode()->isVisible());
}

// A server quicker than the panel: the own double turn comes in the frame of the own bid result,
// while the bid panel is still sliding out, and the double panel still comes in.
TEST_F(DDZGameSceneEventsTest, ATurnDuringTheSlideOutStillBringsItsPanel)
{
    DDZOperatorNode* panel = table->getOperatorNode();
    receive("15@15&0&0&0");
    harness->advance(0.5f);
    ASSERT_TRUE(panel->isShown());
    receive("16@0&100");
    ASSERT_TRUE(panel->isSliding());
    receive("17@15&0");
    harness->advance(1.0f);
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getOperatorMode(), 2);
    EXPECT_EQ(panel->getPosition(), DDZOperatorNode::kShownPosition);
}

TEST_F(DDZGameSceneEventsTest, OwnCardsWhileTheHandIsOverChangeNoBoard)
{
    receive("10@0&0&0&5000&10&-1&0&1&100&&0&0&;;");
    const Cards before = shownHand(0);
    receive("51@1&3&20,21,22");
    EXPECT_EQ(shownHand(0), before);
}

// The header counts bids in points and shows the bid that stands: a later seat's pass does not
// take it back; the own coins change only with the shown hands, the settlement names the
// winnings but not the total.
TEST_F(DDZGameSceneEventsTest, HeaderFollowsBidResultsAndShownCoins)
{
    const struct {
        const char* command;
        const char* bid;
        const char* gold;
    } steps[] = {
        {"16@1&0", "0", "5000"},
        {"16@0&300", "3", "5000"},
        {"16@1&0", "3", "5000"},
        {"16@2&0", "3", "5000"},
        {"60@1&100#300#0#0#1#0#4&0#10001#1#0#800;1#20001#0#0#-400;2#20002#0#0#-400", "3", "5000"},
        {"27@0#5800#0#;1#4600#1#17", "3", "5800"},
    };
    for (const auto& step : steps) {
        receive(step.command);
        EXPECT_EQ(table->getLabelText("Text_jiaofen"), step.bid) << step.command;
        EXPECT_EQ(table->getLabelText("Text_gold"), step.gold) << step.command;
    }
}

TEST_F(DDZGameSceneEventsTest, TrusteeshipPanelShadesTheHandWithItsTextAboveTheCards)
{
    harness->advance(4.0f);
    ASSERT_EQ(table->getBoard(0)->getCardSprites().size(), 17u);
    receive("22@0&1&1");
    DDZAutoNode* autoNode = table->getAutoNode();
    ASSERT_TRUE(autoNode->isVisible());
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_GT(autoNode->getLocalZOrder(), table->getBoard(seat)->getLocalZOrder()) << "drawn over board " << seat;
    const Rect shade = worldRect(ui::Helper::seekNodeByName(autoNode, "Panel_layoutbg"));
    for (const char* name : {"Text_auto", "Button_cancleAuto"}) {
        Node* node = ui::Helper::seekNodeByName(autoNode, name);
        ASSERT_NE(node, nullptr) << name;
        const Rect label = worldRect(node);
        EXPECT_TRUE(shade.containsPoint(label.origin)) << name;
        for (DDZPokerCard* card : table->getBoard(0)->getCardSprites()) {
            Rect reach = worldRect(card);
            reach.size.height += DDZCardListBoard::kRaisedY;   // a raised card reaches this high
            EXPECT_TRUE(shade.containsPoint(reach.origin)) << "the shade covers the hand";
            EXPECT_FALSE(label.intersectsRect(reach)) << name << " lies on a card";
        }
    }
}

} // namespace
