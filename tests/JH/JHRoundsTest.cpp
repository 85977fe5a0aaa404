// Zha Jin Hua hand after hand: a win (with its result sent twice), a hand given up, and a hand the
// player lets run out and then loses to a comparison whose result arrives while it plays, each
// followed by the next table state.  Each new hand starts from a table with nothing of the last one on it, shown
// or still scheduled.
#include "JHTableFixture.h"
#include "support/CardTableRoundsFixture.h"

#include "2d/Sprite.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHTableRules.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "common/Cards/CardDealLayer.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The player in seat 1 (place 0) between robotA (seat 0, place 4) and robotB (seat 2, place 1).
std::string seatedTableState(int gold)
{
    return "10@--&--&1&" + std::to_string(gold) +
           "&0&-1&0&0&0&1001#robotA#500#1#0,0,0,0#0#0#0#Beijing;1002#Me#0#1#0,0,0,0#0#0#0#Shanghai;"
           "1003#robotB#800#1#0,0,0,0#0#0#0#Guangzhou";
}

const std::vector<CardTableRound> kRounds = {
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

class JHRoundsTest : public CardTableRoundsFixture<JHTableFixture> {
protected:
    std::string tableState(int gold) const override { return seatedTableState(gold); }
    int cardsInHand() const override { return JHPlayerInfo::kCards; }
    void expectNoHandPartsAt(int view) override
    {
        EXPECT_FALSE(table->getHand(view)->isWinShown()) << view;
        EXPECT_FALSE(table->getBankerFlag(view)->isVisible()) << view;
    }
    void expectNoHandParts() override
    {
        EXPECT_FALSE(table->getHandTypeSprite()->isVisible());
        EXPECT_FALSE(table->getCompareNode()->isVisible());
        EXPECT_FALSE(table->getActionPanel()->isTurnActive());
        EXPECT_EQ(table->labelText("Text_caichi"), "0.00");
    }
    bool turnOpen() override { return table->getActionPanel()->isVisible() && table->getActionPanel()->isTurnActive(); }
    void expectTurnClosed() override { EXPECT_FALSE(table->getActionPanel()->isVisible()); }
    Node* actionButton(int press) override { return table->getActionPanel()->getButton(press); }
    std::string answerPrefix() const override { return "!^^!17@"; }
    bool resultShown() override { return table->getResultLayer()->isVisible(); }
    size_t resultRows() override { return table->getResultLayer()->columnTexts(0).size(); }
    std::string ownResult() override { return table->getResultLayer()->columnTexts(2).front(); }
    Node* continueButton() override { return table->getResultLayer()->getContinueButton(); }
    void watchTheHandEnd(const CardTableRound&) override
    {
        // Long enough for a comparison's end and the group button's delay after it.
        harness->advance(jh::kCompareDuration + jh::kGroupButtonDelay + 0.5f);
        EXPECT_FALSE(table->getGroupButton()->isVisible()) << "no late step of the hand brings the group button";
        EXPECT_FALSE(table->getCompareNode()->isVisible()) << "a comparison under the result ends there";
        for (int view = 0; view < JHGameScene::kSeats; ++view)
            EXPECT_TRUE(table->getHand(view)->isVisible()) << view << ": no hand left hidden by a comparison";
    }
};

TEST_F(JHRoundsTest, EveryHandStartsFromAClearTable)
{
    playRounds("timeout 120\n[server jinhua]\nport 0\nexpect_timeout 110\nexpect 1@*&demo\n"
               "send 1@--&Me&--&1000&Room R&0.05&1&100&10\nexpect 91\nexpect 8\nexpect 102\n",
               kRounds, 1001);
}

} // namespace
