// Hold'em hands in a row on one table fed through its delegate, headless with stepped time: a
// win at the showdown, a loss whose result comes twice, a hand where the player lets the clock run
// out, and a result that comes while the cards still fly and the player's turn is open.  After
// each hand and the next table state nothing of the hand before is on the table.
#include "DZFedTableFixture.h"
#include "support/DelegateFeed.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeCount.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "DZ/DZButtonNode.h"
#include "DZ/DZChipNode.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZGameScene.h"
#include "DZ/DZUIGongpaiNode.h"
#include "DZ/DZUIOutCardLayer.h"
#include "DZ/DZUIPlayerNode.h"
#include "DZ/DZUIResultLayer.h"
#include "GameHall/PlatformInfo.h"
#include "common/CardTable/CardTableSeatEffects.h"
#include "common/Cards/CardImages.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Own seat 0 with two robots; seat 2 deals, the own seat is the small blind.
const char* const kTableState = "10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1#0#0#900;2#b#100#1#0#0#900;3#c#100#1#0#0#900;0;0";
const char* const kHandStart = "12@2&0&1&1#100#1;1#100#2;1#100#0";

struct Round {
    const char* name;
    // Server messages in order; "+S" lets S seconds pass, "press T" presses bar button T.
    std::vector<std::string> steps;
    int resultRows;
    const char* ownAmount; // the own row's amount in the result list
};

const Round kRounds[] = {
    {"a win at the showdown",
     {kHandStart, "30@40,44", "+1.5", "16@15&2&2&0&100&0", "17@2&2&2&0&0&2", "16@15&0&1&0&99&0", "+0.5", "press 102",
      "17@2&0&1&0&0&2", "16@15&1&0&0&98&0", "17@1&1&0&0&0&2", "13@41,45,3", "14@48", "15@20",
      "22@0&0&5&0&1,1,0,1,0&0#40,44#1,1#0#1#6;1#9,23#0,0#0#0#0;2#11,24#0,0#0#0#0", "+1.0",
      "25@0#1001#4;1#1002#-2;2#1003#-2"},
     3,
     "4"},
    {"a loss at the showdown whose result comes twice",
     {kHandStart, "30@7,33", "+1.5", "16@15&2&2&0&100&0", "17@2&2&2&0&0&2", "16@15&0&1&0&99&0", "+0.5", "press 102",
      "17@2&0&1&0&0&2", "16@15&1&0&0&98&0", "17@1&1&0&0&0&2", "13@2,15,28", "14@41", "15@12",
      "22@0&0&3&0&1,1,1,0,0&2#11,24#0,0#0#0#6;0#7,33#0,0#0#1#0;1#9,23#0,0#0#0#0", "+1.0",
      "25@0#1001#-2;2#1003#4;1#1002#-2", "+0.5", "25@0#1001#-2;2#1003#4;1#1002#-2"},
     3,
     "-2"},
    {"the player lets the clock run out and is folded",
     {kHandStart, "30@5,6", "+1.5", "16@15&2&2&0&100&0", "17@2&2&2&0&0&2", "16@3&0&1&0&99&0", "+4.0",
      "17@0&0&0&0&0&1", "16@15&1&0&0&98&0", "17@0&1&0&0&0&2", "24@2&0&5&0&0&11,24", "25@0#1001#-1;2#1003#3;1#1002#-2"},
     3,
     "-1"},
    {"a result while the cards fly and the own turn is open",
     {kHandStart, "30@8,9", "16@15&0&1&0&99&0", "+0.4", "25@0#1001#0;1#1002#0;2#1003#0"},
     3,
     "0"},
};

class DZRoundsTest : public DZFedTableFixture {
protected:

    void play(const std::string& step)
    {
        if (step[0] == '+') {
            harness->advance(std::stof(step.substr(1)));
        } else if (step.rfind("press ", 0) == 0) {
            DZButtonNode* bar = table->getButtonNode();
            ASSERT_TRUE(bar->isShown()) << step;
            bar->onButtonTouched(bar->getButton(std::stoi(step.substr(6))), ui::Widget::TouchEventType::ENDED);
        } else {
            ASSERT_TRUE(feedMessage(*table->getDelegate(), step));
            harness->step();
        }
    }

    int bets() const
    {
        int n = 0;
        for (const std::string& line : logLines)
            n += line.rfind("send:!^^!16@", 0) == 0;
        return n;
    }

    // Nothing of an earlier hand: the table as a fresh table state of three seats builds it.
    void expectFreshTable()
    {
        const std::string back = CARD_IMAGES[0];
        for (int view = 0; view < 5; ++view) {
            SCOPED_TRACE("view " + std::to_string(view));
            DZUIPlayerNode* seat = table->getSeatView(view);
            for (int j = 0; j < 2; ++j) {
                Sprite* card = seat->getCardSprite(j);
                EXPECT_TRUE(!card->isVisible() || card->getSpriteFrame()->getName() == back);
                EXPECT_FALSE(seat->getFrame(j)->isVisible()) << "a best-card frame";
            }
            EXPECT_FALSE(seat->getWinMark()->isVisible());
            EXPECT_FALSE(seat->getMaskSprite()->isVisible());
            EXPECT_FALSE(seat->getClock().isRunning());
            EXPECT_EQ(seat->getChildByTag(cardtable::kFlyingTag), nullptr) << "a chip or thrown card still flying";
        }
        for (int k = 0; k < 5; ++k)
            EXPECT_FALSE(table->getBoardView()->getCardSprite(k)->isVisible()) << "board card " << k;
        EXPECT_FALSE(table->getBoardView()->getHandTypeSprite()->isVisible());
        EXPECT_EQ(table->getDealingLayer()->getChildrenCount(), 0u) << "a card back of the last deal";
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_FALSE(table->getGroupButton()->isVisible());
        EXPECT_FALSE(table->getButtonNode()->isShown());
        EXPECT_FALSE(table->getChipNode()->isShown());
        EXPECT_FALSE(table->getDelegate()->isBetOpen());
        EXPECT_FALSE(table->getWaitingNode()->isVisible());
        EXPECT_EQ(table->getChipLabelText(1401), "0");
        for (int s = 0; s < 3; ++s) {
            const DZPlayerInfo& seat = *table->getDelegate()->getPlayerInfo(s);
            EXPECT_EQ(seat.getHoleCard(0), 0) << "seat " << s;
            EXPECT_EQ(seat.getWinAmount(), 0) << "seat " << s;
        }
    }

};

TEST_F(DZRoundsTest, HandAfterHandNothingOfTheLastStaysOnTheTable)
{
    ASSERT_TRUE(feedMessage(*table->getDelegate(), "1@5000&hi&0&A&0.05"));
    play(kTableState);
    play("11@3&9,9,9");
    harness->advance(0.5f);
    const int freshNodes = countNodes(table);
    for (int pass = 0; pass < 2; ++pass)
        for (const Round& round : kRounds) {
            SCOPED_TRACE(std::string(round.name) + (pass ? " (again)" : ""));
            const int betsBefore = bets();
            for (const std::string& step : round.steps)
                ASSERT_NO_FATAL_FAILURE(play(step));
            // The hand's end: its result list, the group button, no turn left open.
            DZUIResultLayer* result = table->getResultLayer();
            EXPECT_TRUE(result->isVisible());
            const auto amounts = result->columnTexts(DZUIResultLayer::WIN);
            ASSERT_EQ(static_cast<int>(amounts.size()), round.resultRows);
            EXPECT_EQ(amounts[0], round.ownAmount);
            EXPECT_TRUE(table->getGroupButton()->isVisible());
            EXPECT_FALSE(table->getDelegate()->isBetOpen());
            harness->advance(0.3f);
            EXPECT_FALSE(table->getButtonNode()->isShown()) << "the bar of a turn left open goes with the result";
            DZButtonNode* bar = table->getButtonNode();
            bar->onButtonTouched(bar->getButton(102), ui::Widget::TouchEventType::ENDED);
            bar->onButtonTouched(bar->getButton(104), ui::Widget::TouchEventType::ENDED);
            const int pressed = std::count(round.steps.begin(), round.steps.end(), std::string("press 102"));
            EXPECT_EQ(bets() - betsBefore, pressed) << "no bet goes out after the result";
            // The group button, then the next hand's table state.
            table->onContinue();
            EXPECT_TRUE(table->getWaitingNode()->isVisible());
            play(kTableState);
            play("11@3&9,9,9");
            harness->advance(0.5f);
            expectFreshTable();
            EXPECT_EQ(countNodes(table), freshNodes);
        }
}

} // namespace
