// Show hand hand after hand: a showdown won (its result sent twice), a hand given up and won by
// another seat, and a hand the player lets run out after a card-change offer (its result arriving
// while a robot's hole card is still being swapped, and the next table state with it), each
// followed by the next table state.  Each new hand starts from a table with nothing of the last
// one on it, shown or still scheduled.
#include "SHTableFixture.h"
#include "support/CardTableRoundsFixture.h"

#include "SH/SHChipOperatorNode.h"
#include "SH/SHUIPlayerNode.h"
#include "SH/SHUIResultLayer.h"
#include "common/Cards/CardDealLayer.h"
#include "ui/Button.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The player in seat 0 with robotA (seat 1) and robotB (seat 2).
std::string seatedTableState(int gold)
{
    return "10@--&--&0&" + std::to_string(gold) + "&0&10001#Me#0#1##0#0#Here;20001#robotA#0#1##0#0#Beijing;"
                                                  "20002#robotB#0#1##0#0#Shanghai";
}

const std::vector<CardTableRound> kRounds = {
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

class SHRoundsTest : public CardTableRoundsFixture<SHTableFixture> {
protected:
    std::string tableState(int gold) const override { return seatedTableState(gold); }
    int cardsInHand() const override { return SHPlayerInfo::kCards; }
    void expectNoHandPartsAt(int view) override
    {
        EXPECT_FALSE(table->getHand(view)->isFrameShown()) << view;
        EXPECT_FALSE(table->getHand(view)->isBusy()) << view;
    }
    void expectNoHandParts() override
    {
        EXPECT_FALSE(table->getHand(0)->isPeekEnabled());
        EXPECT_FALSE(table->getBestHandSprite()->isVisible());
        EXPECT_FALSE(table->getRaisePanel()->isVisible());
        EXPECT_FALSE(table->getDelegate()->isActionOpen());
        EXPECT_EQ(table->labelText("Text_chipmiss"), "0");
    }
    bool turnOpen() override
    {
        SHMainOperatorNode* panel = table->getActionPanel();
        return panel->isVisible() && panel->isShown() && table->getDelegate()->isActionOpen();
    }
    void expectTurnClosed() override { EXPECT_FALSE(table->getDelegate()->isActionOpen()); }
    Node* actionButton(int press) override { return table->getActionPanel()->getButton(press); }
    std::string answerPrefix() const override { return "!^^!16@"; }
    void expectAfterTheClockRanOut() override
    {
        EXPECT_EQ(sentCount("!^^!32@"), 0) << "the turn ended the card-change offer";
    }
    bool resultShown() override { return table->getResultLayer()->isVisible(); }
    size_t resultRows() override { return table->getResultLayer()->columnTexts(0).size(); }
    std::string ownResult() override { return table->getResultLayer()->columnTexts(3).front(); }
    Node* continueButton() override { return table->getResultLayer()->getContinueButton(); }
    void watchTheHandEnd(const CardTableRound& round) override
    {
        if (!round.pressContinue)
            return;
        harness->advance(3.0f);
        EXPECT_FALSE(table->getGroupButton()->isVisible()) << "no late step of the hand brings the group button";
    }
};

TEST_F(SHRoundsTest, EveryHandStartsFromAClearTable)
{
    playRounds("timeout 120\n[server showhand]\nport 0\nexpect_timeout 110\nexpect 1@*&demo\n"
               "send 1@--&Me&--&1000&Room R&0.05&5&100\nexpect 91\nexpect 8\nexpect 102\n",
               kRounds, 1000);
}

} // namespace
