// Show hand hand after hand: a showdown won (its result sent twice), a hand given up and won by
// another seat, and a hand the player lets run out after a card-change offer (its result arriving
// while a robot's hole card is still being swapped, and the next table state with it), each
// followed by the next table state.  Each new hand starts from a table with nothing of the last
// one on it, shown or still scheduled.
#include "SHTableFixture.h"
#include "support/DelegateFeed.h"

#include "SH/SHChipOperatorNode.h"
#include "SH/SHUIPlayerNode.h"
#include "SH/SHUIResultLayer.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "common/Cards/CardDealLayer.h"
#include "ui/Button.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The player in seat 0 with robotA (seat 1) and robotB (seat 2).
std::string tableState(int gold)
{
    return "10@--&--&0&" + std::to_string(gold) + "&0&10001#Me#0#1##0#0#Here;20001#robotA#0#1##0#0#Beijing;"
                                                  "20002#robotB#0#1##0#0#Shanghai";
}

struct Round {
    const char* name;
    int gold;
    // From the player list to the player's turn; "+S" lets S seconds pass.
    std::vector<std::string> deal;
    // The action panel's button the player presses (0: none, the clock runs out) and what it sends.
    int press;
    const char* sends;
    std::vector<std::string> rest;
    const char* ownResult;
    // Continue on the result panel, or let the next table state come while it is open.
    bool pressContinue;
};

const Round kRounds[] = {
    {"a showdown won, its result sent twice",
     1000,
     {"11@3&1,1,1", "12@1#0,40#995#5;1#0,14#995#5;1#0,2#995#5", "51@27,40", "+1.5", "16@15&0&0&0&100&100&1", "+0.5"},
     102,
     "!^^!16@0.00$$",
     {"17@1&0&0&0&0&5", "17@1&1&0&0&0&5", "17@1&2&0&0&0&5", "13@0&0,40,41;1,14,15;2,2,3", "+1",
      "22@--&1&0#27,40,41#0#0#15;1#11,14,15#0#0#0;2#33,2,3#0#0#0", "+0.5", "60@0#10001#10;1#20001#-5;2#20002#-5",
      "+0.2", "60@0#10001#10;1#20001#-5;2#20002#-5"},
     "10",
     true},
    {"a hand given up and won by robotA",
     1010,
     {"11@3&1,1,1", "12@1#0,3#1005#5;1#0,16#995#5;1#0,30#995#5", "51@45,3", "+1.5", "16@15&0&0&0&100&100&1", "+0.5"},
     101,
     "!^^!16@-1.00$$",
     {"17@0&0&5", "+2.2", "17@0&2&5", "24@1&10&--&0#45,3;1#12,16;2#0,30", "+0.5", "60@0#10001#-5;1#20001#10;2#20002#-5"},
     "-5",
     true},
    {"a hand left to run out, its result during a swap",
     1005,
     {"11@3&1,1,1", "12@1#0,5#1000#5;1#0,18#995#5;1#0,31#995#5", "51@44,5", "+1.5", "31@10", "+1",
      "16@15&0&0&0&100&100&1", "+0.5"},
     0,
     "",
     {"17@0&0&5", "+0.5", "32@1&1&0,18", "+0.1", "60@0#10001#-5;1#20001#10;2#20002#-5", "+0.05"},
     "-5",
     false},
};

class SHRoundsTest : public SHTableFixture {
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
        for (int view = 0; view < SHGameScene::kSeats; ++view) {
            SHHandCardNode* hand = table->getHand(view);
            for (int i = 0; i < SHPlayerInfo::kCards; ++i)
                EXPECT_FALSE(hand->getCardSprite(i)->isVisible()) << view << " card " << i;
            EXPECT_FALSE(hand->isFrameShown()) << view;
            EXPECT_FALSE(hand->isBusy()) << view;
            SHUIPlayerNode* seat = table->getSeatNode(view);
            EXPECT_FALSE(seat->getPromptSprite()->isVisible()) << view;
            EXPECT_FALSE(seat->getMaskSprite()->isVisible()) << view;
            EXPECT_FALSE(seat->isClockRunning()) << view;
        }
        EXPECT_FALSE(table->getHand(0)->isPeekEnabled());
        EXPECT_FALSE(table->getBestHandSprite()->isVisible());
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_TRUE(table->getResultLayer()->columnTexts(0).empty());
        EXPECT_FALSE(table->getGroupButton()->isVisible());
        EXPECT_FALSE(table->getActionPanel()->isVisible());
        EXPECT_FALSE(table->getRaisePanel()->isVisible());
        EXPECT_FALSE(table->getDelegate()->isActionOpen());
        EXPECT_EQ(table->getDealLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(table->labelText("Text_chipmiss"), "0");
        EXPECT_EQ(nodebounds::countNodes(table), clearNodes);
        EXPECT_EQ(runningActions(), clearActions);
    }

    int clearNodes = 0;
    int clearActions = 0;
};

TEST_F(SHRoundsTest, EveryHandStartsFromAClearTable)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario("timeout 120\n[server showhand]\nport 0\nexpect_timeout 110\nexpect 1@*&demo\n"
                                       "send 1@--&Me&--&1000&Room R&0.05&5&100\nexpect 91\nexpect 8\nexpect 102\n",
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
        SHMainOperatorNode* panel = table->getActionPanel();
        ASSERT_TRUE(panel->isVisible() && panel->isShown() && table->getDelegate()->isActionOpen());
        EXPECT_TRUE(table->getSeatNode(0)->isClockRunning());
        const int bets = sentCount("!^^!16@");
        if (round.press != 0) {
            tapNow(panel->getButton(round.press));
            EXPECT_TRUE(waitFor([&] { return sent(round.sends); })) << round.sends;
        } else {
            harness->advance(15.2f);
            EXPECT_FALSE(table->getSeatNode(0)->isClockRunning()) << "the clock ran out";
            EXPECT_EQ(sentCount("!^^!32@"), 0) << "the turn ended the card-change offer";
        }
        for (const std::string& step : round.rest)
            feed(step);
        SHUIResultLayer* result = table->getResultLayer();
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->columnTexts(0).size(), 3u) << "one result's rows";
        EXPECT_EQ(result->columnTexts(3).front(), round.ownResult);
        EXPECT_FALSE(table->getDelegate()->isActionOpen());
        if (round.pressContinue) {
            harness->advance(3.0f);
            EXPECT_FALSE(table->getGroupButton()->isVisible()) << "no late step of the hand brings the group button";
            const int readies = sentCount("!^^!101@$$");
            tapNode(result->getContinueButton());
            ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == readies + 1; }));
        }
        EXPECT_EQ(sentCount("!^^!16@"), bets + (round.press != 0 ? 1 : 0)) << "one answer in the hand";
        last = round.name;
    }
    feed(tableState(1000));
    expectClearTable(last);
    harness->advance(1.0f);
    expectClearTable(last + ", 1 s on");
    table->exitGame();
    finishPeer();
}

} // namespace
