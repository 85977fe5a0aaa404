// Zha Jin Hua hand after hand: a win (with its result sent twice), a hand given up, and a hand the
// player lets run out and then loses to a comparison whose result arrives while it plays, each
// followed by the next table state.  Each new hand starts from a table with nothing of the last one on it, shown
// or still scheduled.
#include "JHTableFixture.h"
#include "support/DelegateFeed.h"

#include "2d/Sprite.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHTableRules.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "common/Cards/CardDealLayer.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The player in seat 1 (place 0) between robotA (seat 0, place 4) and robotB (seat 2, place 1).
std::string tableState(int gold)
{
    return "10@--&--&1&" + std::to_string(gold) +
           "&0&-1&0&0&0&1001#robotA#500#1#0,0,0,0#0#0#0#Beijing;1002#Me#0#1#0,0,0,0#0#0#0#Shanghai;"
           "1003#robotB#800#1#0,0,0,0#0#0#0#Guangzhou";
}

struct Round {
    const char* name;
    int gold;
    // From the player list to the player's turn; "+S" lets S seconds pass.
    std::vector<std::string> deal;
    // The button the player presses (0: none, the clock runs out) and what it sends.
    int press;
    const char* sends;
    std::vector<std::string> rest;
    const char* ownResult;
    // Continue on the result panel, or let the next table state come while it is open.
    bool pressContinue;
};

const Round kRounds[] = {
    {"a win, its result sent twice",
     1000,
     {"11@3&1,1,1", "12@2&1&10&3&0#1#499#1;1#1#999#1;2#1#799#1", "51@1#14,27,40", "+2",
      "17@15&1&1&10&999&1&0&1"},
     102,
     "!^^!17@1.00$$",
     {"18@1&1&1&2&998&2&1&10&4", "18@0&2&0&1&799&1&1&10&4", "18@1&0&1&2&498&2&1&10&5", "+0.5",
      "22@0#-2#1,2,3,0;1#3#14,27,40,5;2#-1#5,6,7,0", "+0.5", "60@1#1002#0#3;0#1001#0#-2;2#1003#1#-1", "+0.2",
      "60@1#1002#0#3;0#1001#0#-2;2#1003#1#-1"},
     "3",
     true},
    {"a hand given up",
     1003,
     {"11@3&1,1,1", "12@0&1&10&3&0#1#497#1;1#1#1002#1;2#1#798#1", "51@1#2,3,4", "+2", "17@15&1&1&10&1002&1&0&1"},
     103,
     "!^^!17@-1.00$$",
     {"18@0&1&0&1&1002&1&1&10&3", "+3.2", "14@0&2&1&2&3&495&3&1&10&5", "+4", "22@0#4#1,2,3,2;1#0#2,3,4,0;2#-3#5,6,7,0",
      "+0.5", "60@1#1002#0#-1;0#1001#1#4;2#1003#0#-3"},
     "-1",
     true},
    {"a hand left to run out, then lost to a comparison whose result comes while it plays",
     1002,
     {"11@3&1,1,1", "12@1&1&10&3&0#1#499#1;1#1#1001#1;2#1#797#1", "51@1#40,41,42", "+2", "17@15&1&1&10&1001&1&0&1"},
     0,
     "",
     {"14@2&1&1&2&3&795&3&1&10&5", "+0.3", "60@1#1002#1#-1;2#1003#0#2;0#1001#0#-1"},
     "-1",
     false},
};

class JHRoundsTest : public JHTableFixture {
protected:
    void feed(const std::string& step)
    {
        if (step[0] == '+')
            harness->advance(std::stof(step.substr(1)));
        else
            ASSERT_TRUE(feedMessage(*table->getDelegate(), step)) << step;
    }
    static int runningActions() { return static_cast<int>(Director::getInstance()->getActionManager()->getNumberOfRunningActions()); }

    // Nothing of an earlier hand is on the table, and no more nodes or actions than the first
    // table state had.
    void expectClearTable(const std::string& after)
    {
        SCOPED_TRACE("after " + after);
        for (int view = 0; view < JHGameScene::kSeats; ++view) {
            JHHandCardNode* hand = table->getHand(view);
            for (int i = 0; i < JHPlayerInfo::kCards; ++i)
                EXPECT_FALSE(hand->getCardSprite(i)->isVisible()) << view << " card " << i;
            EXPECT_FALSE(hand->isWinShown()) << view;
            JHUIPlayerNode* seat = table->getSeatNode(view);
            EXPECT_FALSE(seat->getPromptSprite()->isVisible()) << view;
            EXPECT_FALSE(seat->getMaskSprite()->isVisible()) << view;
            EXPECT_FALSE(seat->isClockRunning()) << view;
            EXPECT_FALSE(table->getBankerFlag(view)->isVisible()) << view;
        }
        EXPECT_FALSE(table->getHandTypeSprite()->isVisible());
        EXPECT_FALSE(table->getCompareNode()->isVisible());
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_TRUE(table->getResultLayer()->columnTexts(0).empty());
        EXPECT_FALSE(table->getGroupButton()->isVisible());
        EXPECT_FALSE(table->getActionPanel()->isVisible());
        EXPECT_FALSE(table->getActionPanel()->isTurnActive());
        EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(table->labelText("Text_caichi"), "0.00");
        EXPECT_EQ(nodebounds::countNodes(table), clearNodes);
        EXPECT_EQ(runningActions(), clearActions);
    }

    int clearNodes = 0;
    int clearActions = 0;
};

TEST_F(JHRoundsTest, EveryHandStartsFromAClearTable)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario("timeout 120\n[server jinhua]\nport 0\nexpect_timeout 110\nexpect 1@*&demo\n"
                                       "send 1@--&Me&--&1000&Room R&0.05&1&100&10\nexpect 91\nexpect 8\nexpect 102\n",
                                       scenario, error))
        << error;
    startTable(scenario);
    ASSERT_TRUE(waitFor([&] { return sent("!^^!91@$$"); }));
    feed(tableState(1000));
    clearNodes = nodebounds::countNodes(table);
    clearActions = runningActions();

    std::string last = "the first table state";
    for (const Round& round : kRounds) {
        SCOPED_TRACE(round.name);
        if (&round != &kRounds[0]) {
            feed(tableState(round.gold));
            expectClearTable(last);
            // Nothing the last hand scheduled acts later on.
            harness->advance(4.0f);
            expectClearTable(last + ", 4 s on");
        }
        for (const std::string& step : round.deal)
            feed(step);
        JHMainOperatorNode* panel = table->getActionPanel();
        ASSERT_TRUE(panel->isVisible() && panel->isTurnActive());
        EXPECT_TRUE(table->getSeatNode(0)->isClockRunning());
        const int bets = sentCount("!^^!17@");
        if (round.press != 0) {
            tapNow(panel->getButton(round.press));
            EXPECT_TRUE(waitFor([&] { return sent(round.sends); })) << round.sends;
        } else {
            harness->advance(15.2f);
            EXPECT_FALSE(table->getSeatNode(0)->isClockRunning()) << "the clock ran out";
        }
        EXPECT_EQ(sentCount("!^^!17@"), bets + (round.press != 0 ? 1 : 0));
        for (const std::string& step : round.rest)
            feed(step);
        JHUIResultLayer* result = table->getResultLayer();
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->columnTexts(0).size(), 3u) << "one result's rows";
        EXPECT_EQ(result->columnTexts(2).front(), round.ownResult);
        EXPECT_FALSE(panel->isVisible());
        // Long enough for a comparison's end and the group button's delay after it.
        harness->advance(jh::kCompareDuration + jh::kGroupButtonDelay + 0.5f);
        EXPECT_FALSE(table->getGroupButton()->isVisible()) << "no late step of the hand brings the group button";
        EXPECT_FALSE(table->getCompareNode()->isVisible()) << "a comparison under the result ends there";
        for (int view = 0; view < JHGameScene::kSeats; ++view)
            EXPECT_TRUE(table->getHand(view)->isVisible()) << view << ": no hand left hidden by a comparison";
        EXPECT_EQ(sentCount("!^^!17@"), bets + (round.press != 0 ? 1 : 0)) << "nothing sent after the hand";
        if (round.pressContinue) {
            const int readies = sentCount("!^^!101@$$");
            tapNode(result->getContinueButton());
            ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == readies + 1; }));
        }
        last = round.name;
    }
    feed(tableState(1001));
    expectClearTable(last);
    table->exitGame();
    finishPeer();
}

} // namespace
