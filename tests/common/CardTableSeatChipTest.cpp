// The chip a Zha Jin Hua or show-hand seat throws to its bet spot: under a flood of bets the seat
// flies one chip at a time, and every bet of ordinary play still flies its own.
#include "support/HeadlessNodesFixture.h"
#include "support/NodeCount.h"

#include "JH/JHUIPlayerNode.h"
#include "SH/SHUIPlayerNode.h"
#include "actions/ActionManager.h"
#include "base/Director.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cocos2d;

namespace {

class CardTableSeatChipTest : public HeadlessNodesFixture {};

TEST_F(CardTableSeatChipTest, BetsInAFloodFlyOneChipASeatAtATime)
{
    ActionManager* actions = Director::getInstance()->getActionManager();
    const struct {
        const char* game;
        std::function<CardTableSeatNode*()> create;
    } seats[] = {{"jinhua", [] { return JHUIPlayerNode::create(); }},
                 {"show hand", [] { return SHUIPlayerNode::create(); }}};
    for (const auto& c : seats) {
        SCOPED_TRACE(c.game);
        CardTableSeatNode* seat = add(c.create());
        seat->setPosition(Vec2(200, 100));
        const int idle = countNodes(seat);
        const ssize_t idleActions = actions->getNumberOfRunningActions();
        seat->flyChip(Vec2(300, 200));
        EXPECT_EQ(countNodes(seat), idle + 1) << "a bet flies its chip";
        harness->advance(CardTableSeatNode::kChipFlight + 0.1f, 1.0f / 60);
        EXPECT_EQ(countNodes(seat), idle) << "and it lands";
        for (int bet = 0; bet < 200; ++bet)
            seat->flyChip(Vec2(300, 200));
        EXPECT_EQ(countNodes(seat), idle + 1) << "the latest bet's chip flies alone";
        EXPECT_EQ(actions->getNumberOfRunningActions(), idleActions + 1);
        harness->advance(CardTableSeatNode::kChipFlight + 0.1f, 1.0f / 60);
        EXPECT_EQ(countNodes(seat), idle) << "and lands";
        seat->removeFromParent();
    }
}

} // namespace
