// The Zha Jin Hua table against a server that sends what no table should see, drops the line after
// a result and warns before it closes.
#include "JHTableFixture.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "common/Cards/CardImages.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"

using namespace cocos2d;

namespace {

// A node that is no sprite, or a sprite without a frame, gives an empty name, so a comparison with
// a picture name fails as a normal check instead of crashing.
std::string frameOf(Node* card)
{
    auto* sprite = dynamic_cast<Sprite*>(card);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

class JHFaultsTest : public JHTableFixture {
protected:
    // Matches the login up to the uid and stops before the key, so the count doesn't depend on
    // what follows.
    int logins() const { return sentCount("!^^!1@4&demo&"); }
    bool warningShown() const { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }

    // Plays one scripted hand from the login to the continue press after the line drops. The waits
    // follow the order of the peer's script, so moving one can miss a state that lasts only
    // briefly.
    void playFaultyHand()
    {
        JHMainOperatorNode* panel = table->getActionPanel();
        const JHRoomInfo& room = table->getDelegate()->getRoomInfo();
        ASSERT_TRUE(waitFor([&] { return table->labelText("Text_roomname") == "Room F(抽水:29%)"; }))
            << "the rake rounded";
        ASSERT_TRUE(waitFor([&] { return panel->isTurnActive() && room.getTurnSeat() == 0; }));
        EXPECT_FALSE(table->getSeatNode(0)->getClockTimer()->isVisible()) << "a clock of 0 s shows nothing";
        EXPECT_FALSE(table->getSeatNode(0)->isClockRunning());
        EXPECT_FALSE(table->getSeatNode(1)->isClockRunning()) << "seat 9's turn was ignored";
        EXPECT_TRUE(panel->getButton(105)->isEnabled());
        for (int tag : {107, 108, 109})
            EXPECT_FALSE(panel->getButton(tag)->isEnabled()) << "a base stake of 0 offers no amount";
        ASSERT_TRUE(waitFor([&] { return table->getHand(0)->getCardSprite(0)->isVisible(); }));
        EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(0)), CARD_IMAGES[0]) << "card 99 shows the back";
        EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(1)), CARD_IMAGES[14]);
        EXPECT_TRUE(table->getBankerFlag(0)->isVisible());
        // Both presses in one frame: a frame between them may bring the result, whose continue
        // button sits where the second press lands.
        tapNow(panel->getButton(102));
        tapNow(panel->getButton(102));
        ASSERT_TRUE(waitFor([&] { return sent("!^^!17@1.00$$"); }));

        // The robot compares with the player and wins; the result comes while it still plays.
        ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
        EXPECT_TRUE(table->getCompareNode()->isVisible());
        EXPECT_FALSE(table->getHandTypeSprite()->isVisible()) << "hand type 7 has no picture";
        // Counted before the press, so one more ready afterwards can be put down to this button
        // alone.
        const int readies = sentCount("!^^!101@$$");
        tapNode(table->getResultLayer()->getContinueButton());
        ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == readies + 1; }));
        EXPECT_FALSE(table->getCompareNode()->isVisible());
        // The result arrived while the comparison was still playing. Letting four seconds pass
        // gives a leftover end of that animation the time to mark a card as lost, if clearing the
        // table had not stopped it.
        harness->advance(4.0f);
        EXPECT_NE(frameOf(table->getHand(0)->getCardSprite(0)), JHHandCardNode::kLost)
            << "the comparison's finish never reaches the cleared table";
        EXPECT_FALSE(table->getSeatNode(0)->getMaskSprite()->isVisible());
        EXPECT_FALSE(table->getGroupButton()->isVisible());

        // The next result, then the line drops: no warning; continue logs in anew.
        ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
        // Read before the drop, so the reconnection shows as exactly one login more.
        const int before = logins();
        ASSERT_TRUE(waitFor([&] { return CCSocketServer::getInstance()->getStatus() == 0; }));
        harness->advance(0.5f);
        EXPECT_FALSE(warningShown()) << "a drop after the result is silent";
        tapNode(table->getResultLayer()->getContinueButton());
        // The count is still the one from the first continue: with the line closed, this press
        // sends no ready and leads to a new login instead.
        EXPECT_EQ(sentCount("!^^!101@$$"), readies + 1) << "no ready on a closed line";
        // In the first hand `before` is 1, so a second login must follow. In the second hand it is
        // already 2 and the script ends there, so no third login is waited for.
        if (before < 2) {
            ASSERT_TRUE(waitFor([&] { return logins() == before + 1; })) << "a new connection and login";
        }
    }
};

TEST_F(JHFaultsTest, FaultsTheDropAfterTheResultAndTheReconnection)
{
    startTable("jinhua-faults.peer");
    playFaultyHand();
    playFaultyHand();
    finishPeer();
    // One login from the start of the table and one from the reconnection after the first hand's
    // drop.
    EXPECT_EQ(logins(), 2);
}

TEST_F(JHFaultsTest, ClosingWarningLeavesOnOkAndAPlainOneOnlyCloses)
{
    playPlainThenClosingWarning("1@--&Me&--&1000&R&0.05&1&100&10");
}

} // namespace
