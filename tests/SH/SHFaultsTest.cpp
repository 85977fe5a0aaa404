// The show-hand table against a server that sends what no table should see, drops the line after
// a result and warns before it closes; and leaving with the back key pressed twice.
#include "SHTableFixture.h"

#include "2d/ProgressTimer.h"
#include "SH/SHTableRules.h"
#include "SH/SHUIPlayerNode.h"
#include "SH/SHUIResultLayer.h"
#include "common/Cards/CardDealLayer.h"
#include "common/Cards/CardImages.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "support/LogLines.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

class SHFaultsTest : public SHTableFixture {
protected:
    int logins() const { return sentCount("!^^!1@2&demo&"); }
    bool warningShown() const { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }
    bool logged(const std::string& text) const { return anyLineContains(logLines, text); }
    int warnings() const
    {
        int n = 0;
        for (Node* child : table->getChildren())
            n += dynamic_cast<UIWarning*>(child) != nullptr;
        return n;
    }

    void playFaultyHands()
    {
        SHMainOperatorNode* panel = table->getActionPanel();
        const int passes = sentCount("!^^!16@0.00$$");
        const int keeps = sentCount("!^^!32@0$$");
        const int readies = sentCount("!^^!101@$$");
        ASSERT_TRUE(waitFor([&] { return table->labelText("Text_roomname") == "Room F(抽水:29%)"; }))
            << "the rake rounded";

        // Seat 7 goes offline and gets a turn: both ignored. The player's clock of 0 s shows
        // nothing; two presses of pass send one bet.
        ASSERT_TRUE(panelIn(5));
        EXPECT_TRUE(logged("offline/online seat 7 is no seat 0 to 4"));
        EXPECT_TRUE(logged("turn seat 7 is no seat 0 to 4"));
        for (int view = 0; view < SHGameScene::kSeats; ++view) {
            EXPECT_FALSE(table->getSeatNode(view)->isClockRunning()) << view;
            EXPECT_FALSE(table->getSeatNode(view)->getClockTimer()->isVisible()) << view;
        }
        tapNow(panel->getButton(102));
        tapNow(panel->getButton(102));
        ASSERT_TRUE(waitFor([&] { return !panel->isShown(); })) << "the action hides the panel";
        EXPECT_EQ(sentCount("!^^!16@0.00$$"), passes + 1) << "one bet per turn";

        // An action of kind 12 shows no prompt and keeps the name; the next card from start seat
        // 4 of 3 reaches all three seats, seat 7's record none.
        SHUIPlayerNode* robotA = table->getSeatNode(1);
        ASSERT_TRUE(waitFor([&] { return table->getHand(2)->getCardSprite(2)->isVisible(); }));
        EXPECT_FALSE(robotA->getPromptSprite()->isVisible());
        EXPECT_TRUE(robotA->getNameText()->isVisible());
        EXPECT_EQ(table->getBetText(1)->getString(), "0 / 5");
        ASSERT_TRUE(waitFor([&] { return table->getHand(0)->getCardSprite(2)->isVisible(); }));
        EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(2)), CARD_IMAGES[15]);
        EXPECT_EQ(frameOf(table->getHand(1)->getCardSprite(2)), CARD_IMAGES[28]);
        EXPECT_FALSE(table->getHand(0)->getCardSprite(3)->isVisible());

        // An offer of 0.5 s is kept at once ("0"), with no buttons left to press.
        ASSERT_TRUE(waitFor([&] { return sentCount("!^^!32@0$$") == keeps + 1; }));
        EXPECT_EQ(panel->getMode(), 0);
        EXPECT_FALSE(table->getDelegate()->isActionOpen());
        EXPECT_EQ(sentCount("!^^!32@1$$"), 0);

        // The showdown: type 12 has no picture; seven values keep five, card 99 shows the back,
        // and the winner's frame is the five-card one.
        SHHandCardNode* own = table->getHand(0);
        ASSERT_TRUE(waitFor([&] { return own->isFrameShown(); }));
        EXPECT_FALSE(table->getBestHandSprite()->isVisible()) << "best-hand type 12";
        EXPECT_EQ(table->getDelegate()->getOwnInfo().getCardCount(), 5);
        EXPECT_EQ(frameOf(own->getCardSprite(0)), CARD_IMAGES[0]) << "card 99";
        EXPECT_EQ(frameOf(own->getCardSprite(4)), CARD_IMAGES[17]);
        EXPECT_EQ(frameOf(own->getFrame()), sh::frameImage(5));
        SHUIResultLayer* result = table->getResultLayer();
        ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
        harness->advance(0.9f);
        tapNode(result->getContinueButton());
        ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == readies + 1; }));

        // Second hand: the player gives up, and asks for the next hand while a card is dealt;
        // the cleared table shows none of it.
        ASSERT_TRUE(panelIn(5));
        tapNode(panel->getButton(101));
        ASSERT_TRUE(waitFor([&] { return table->getGroupButton()->isVisible(); }));
        ASSERT_TRUE(waitFor([&] { return table->getDealLayer()->getChildrenCount() > 0; })) << "cards in flight";
        tapNow(table->getGroupButton());
        EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0);
        harness->advance(2.0f);
        ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == readies + 2; }));
        for (int view = 0; view < 3; ++view)
            for (int i = 0; i < SHPlayerInfo::kCards; ++i)
                EXPECT_FALSE(table->getHand(view)->getCardSprite(i)->isVisible()) << view << " " << i;

        // The winner, seat 3, has no card record (the table state's missing record is one empty
        // value): no frame anywhere. Then the result, and the
        // line drops: no warning; continue logs in anew.
        ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
        for (int view = 0; view < SHGameScene::kSeats; ++view)
            EXPECT_FALSE(table->getHand(view)->isFrameShown()) << view;
        const int before = logins();
        ASSERT_TRUE(waitFor([&] { return CCSocketServer::getInstance()->getStatus() == 0; }));
        harness->advance(0.5f);
        EXPECT_FALSE(warningShown()) << "a drop after the result is silent";
        harness->advance(0.5f);
        tapNode(result->getContinueButton());
        EXPECT_EQ(sentCount("!^^!101@$$"), readies + 2) << "no ready on a closed line";
        if (before < 2) {
            ASSERT_TRUE(waitFor([&] { return logins() == before + 1; })) << "a new connection and login";
        }
    }
};

TEST_F(SHFaultsTest, FaultsTheDropAfterTheResultAndTheReconnection)
{
    startTable("showhand-faults.peer");
    playFaultyHands();
    playFaultyHands();
    finishPeer();
    EXPECT_EQ(logins(), 2);
}

TEST_F(SHFaultsTest, APlainWarningOnlyClosesAndAClosingOneLeavesOnOk)
{
    playPlainThenClosingWarning("1@--&Me&--&1000&R&0.05&5&100");
}

TEST_F(SHFaultsTest, TheBackKeyTwiceAsksOnceAndLeavesOnce)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario("timeout 60\n[server showhand]\nport 0\nexpect_timeout 60\nexpect 1\n"
                                       "send 1@--&Me&--&1000&R&0.05&5&100\nexpect 91\nexpect 8\nexpect 102\n"
                                       "wait 300\n",
                                       scenario, error))
        << error;
    startTable(scenario);
    ASSERT_TRUE(waitFor([&] { return sent("!^^!91@$$"); }));
    harness->key(EventKeyboard::KeyCode::KEY_BACK);
    harness->key(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    int dialogs = 0;
    for (Node* child : table->getChildren())
        dialogs += dynamic_cast<UIDialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);
    tapNow(ui::Helper::seekNodeByName(table->getChildByTag(UIDialog::kTag), "Button_ok"));
    // The socket closed as the table left; the scene being left got no warning of it.
    EXPECT_EQ(CCSocketServer::getInstance()->getStatus(), 0);
    EXPECT_EQ(warnings(), 0);
    finishPeer();
    EXPECT_EQ(sentCount("!^^!8@$$"), 1);
    EXPECT_EQ(sentCount("!^^!102@$$"), 1);
}

} // namespace
