// A flood of bets at the hold'em table, fed straight from the delegate: each seat flies one chip
// at a time, so the table's nodes and running actions stay bounded by the seats.
#include "DZFedTableFixture.h"
#include "support/DelegateFeed.h"
#include "support/NodeCount.h"

#include "actions/ActionManager.h"
#include "base/Director.h"
#include "common/CardTable/CardTableLayer.h"

#include <gtest/gtest.h>

#include <string>

using namespace cocos2d;

namespace {

int runningActions()
{
    return static_cast<int>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
}

class DZBetFloodTest : public DZFedTableFixture {
protected:
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(*table->getDelegate(), text)); }
};

TEST_F(DZBetFloodTest, BetsInAFloodFlyOneChipASeatAtATime)
{
    receive("1@5000&hi&0&A&0.05");
    receive("10@0&0&0&0&0&1&0&0&1&2&&0&1#s0#100#1;2#s1#100#1;3#s2#100#1;4#s3#100#1;5#s4#100#1");
    harness->advance(0.5f);
    const int idle = countNodes(table);
    constexpr int kSeats = 5;
    // Bets of a cent, the seats in turn, all in one frame: each seat calls, bets, raises or goes
    // all in, always the same, so only the number of its bets differs.
    auto bets = [&](int count) {
        for (int bet = 0; bet < count; ++bet) {
            const int seat = bet % kSeats;
            receive("17@" + std::to_string(2 + seat % 4) + "&" + std::to_string(seat) + "&0.01&0&0&1");
        }
        harness->step();
    };
    bets(kSeats);
    const int oneBetASeat = countNodes(table);
    const int actionsOfOneBetASeat = runningActions();
    EXPECT_EQ(oneBetASeat, idle + kSeats) << "every bet of ordinary play flies its chip";
    harness->advance(4.0f, 1.0f / 60);
    bets(200);
    EXPECT_EQ(countNodes(table), oneBetASeat) << "one chip in flight a seat";
    // The chip panel may start its slide meanwhile: the bound is the seats, not the bets.
    EXPECT_LT(runningActions(), actionsOfOneBetASeat + kSeats);
    harness->advance(4.0f, 1.0f / 60);
    EXPECT_EQ(countNodes(table), idle) << "the chips landed";
}

} // namespace
