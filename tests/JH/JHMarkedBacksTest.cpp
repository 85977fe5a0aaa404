// The marked card backs at a table of five, headless: a seat that looked, one that gave up, two
// that lost a comparison, and a comparison under way, each hand readable by its marks; then the
// player's turn, where nothing the player reads or presses covers anything else.
#include "JHTableFixture.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHUIPlayerNode.h"
#include "common/Cards/CardImages.h"
#include "common/NodeHelpers.h"
#include "JH/JHMainOperatorNode.h"
#include "common/PublicUI/UINotice.h"
#include "support/NodeBounds.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

std::string frameOf(Node* card)
{
    auto* sprite = dynamic_cast<Sprite*>(card);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

// The player in seat 2 (place 0); seat 3 at place 1, 4 at 2, 0 at 3, 1 at 4.  Seat 3 looks, seat
// 4 gives up, seat 0 challenges seat 1 and loses, then seat 1 challenges the player and loses.
const char* const kMarkedHands = R"(timeout 60
[server jinhua]
port 0
expect_timeout 40
expect 1@*&demo
send 1@--&Me&--&1000&Room A&0.05&1&100&10
expect 91
send 10@--&--&2&1000&0&-1&0&0&0&1001#robotA#500#1#0,0,0,0#0#0#0#Beijing;1002#robotB#800#1#0,0,0,0#0#0#0#Tianjin;1003#Me#0#1#0,0,0,0#0#0#0#Shanghai;1004#robotC#600#1#0,0,0,0#0#0#0#Chengdu;1005#robotD#700#1#0,0,0,0#0#0#0#Wuhan
expect 250
send 11@5&1,1,1,1,1
send 12@0&1&10&5&0#1#499#1;1#1#799#1;2#1#999#1;3#1#599#1;4#1#699#1
send 51@1#14,27,40
wait 3500
send 16@3&1&10&1&1
send 18@0&4&0&1&699&1&1&10&5
send 14@0&1&0&2&3&497&3&1&10&7
wait 4500
send 14@1&2&0&2&3&797&3&1&10&9
wait 4500
send 17@15&2&1&10&999&1&1&0
wait 9000
)";

// Drawn: the node and every parent visible.
bool drawn(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

class JHMarkedBacksTest : public JHTableFixture {
protected:
    static void add(std::vector<nodebounds::Box>& boxes, const std::string& name, const Node* node)
    {
        if (drawn(node))
            nodebounds::addBox(boxes, name, node);
    }
    // What the table shows around the seats: heads with names, hands, bet labels and chips, the
    // banker flag, the stake and pot texts, and every visible button of the action panel.
    std::vector<nodebounds::Box> tableBoxes() const
    {
        std::vector<nodebounds::Box> boxes;
        for (int view = 0; view < 5; ++view) {
            const std::string place = std::to_string(view);
            add(boxes, "seat " + place, table->getSeatNode(view));
            add(boxes, "hand " + place, table->getHand(view));
            add(boxes, "bet " + place, table->getBetLabel(view));
        }
        for (const char* name : {"Text_dizhu", "Text_dingzhu", "Text_shangxian", "Text_caichi", "Text_anma",
                                 "Text_mingma", "Text_gold", "Text_roomname"})
            add(boxes, name, findNode(table, name));
        add(boxes, "banker flag", table->getBankerFlag(3));
        add(boxes, "notice", table->getNotice());
        JHMainOperatorNode* panel = table->getActionPanel();
        for (int tag = 100; tag <= 109; ++tag)
            if (cocos2d::ui::Button* button = panel->getButton(tag))
                add(boxes, "button " + std::to_string(tag), button);
        add(boxes, "compare panel", panel->getComparePanel());
        return boxes;
    }
    // Overlaps, but for the banker flag, which sits on its head's corner as a badge.
    static std::vector<std::string> overlapsOf(const std::vector<nodebounds::Box>& boxes)
    {
        std::vector<std::string> found;
        for (const std::string& line : nodebounds::overlapsWithin(boxes))
            if (line.find("banker flag") == std::string::npos || line.find("seat 3 ") == std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(JHMarkedBacksTest, LookedGivenUpLostAndComparedHandsReadByTheirMarks)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario(kMarkedHands, scenario, error)) << error;
    startTable(scenario);
    auto cardFrame = [&](int view, int i) { return frameOf(table->getHand(view)->getCardSprite(i)); };

    // The first comparison finished: seat 0 (place 3) lost; the look and the give-up are marked.
    ASSERT_TRUE(waitFor([&] { return cardFrame(3, 0) == JHHandCardNode::kLost; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cardFrame(1, i), JHHandCardNode::kLookedBack) << "seat 3 looked";
        EXPECT_EQ(cardFrame(2, i), JHHandCardNode::kGivenUp) << "seat 4 gave up";
        EXPECT_EQ(cardFrame(3, i), JHHandCardNode::kLost) << "seat 0 lost";
        EXPECT_EQ(cardFrame(0, i), CARD_IMAGES[14 + 13 * i]) << "the own cards face up";
    }
    EXPECT_TRUE(table->getSeatNode(2)->getMaskSprite()->isVisible());
    EXPECT_TRUE(table->getSeatNode(3)->getMaskSprite()->isVisible());
    EXPECT_FALSE(table->getSeatNode(1)->getMaskSprite()->isVisible());

    // The second comparison under way: both hands in the middle, the lightning striking.
    JHBipaiShowNode* compare = table->getCompareNode();
    Node* flash = findNode(compare->getRoot(), "Sprite_rightshandian");
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(waitFor([&] { return compare->isVisible() && flash->isVisible(); }));
    EXPECT_FALSE(table->getHand(0)->isVisible());
    EXPECT_FALSE(table->getHand(4)->isVisible());
    for (int tag = 101; tag <= 106; ++tag)
        EXPECT_TRUE(findByTag(compare->getRoot(), tag)->isVisible()) << tag;
    saveFrame("jinhua-marks-compare.png");

    // Finished: the challenger (place 4) lost too; the player's hand is back, face up.
    ASSERT_TRUE(waitFor([&] { return cardFrame(4, 0) == JHHandCardNode::kLost; }));
    EXPECT_TRUE(table->getHand(0)->isVisible());
    EXPECT_EQ(cardFrame(0, 0), CARD_IMAGES[14]);
    EXPECT_TRUE(table->getSeatNode(4)->getMaskSprite()->isVisible());
    EXPECT_FALSE(table->getSeatNode(0)->getMaskSprite()->isVisible());
    saveFrame("jinhua-marks.png");

    // The player's turn: the raise amounts, then the compare panel, cover nothing.
    JHMainOperatorNode* panel = table->getActionPanel();
    ASSERT_TRUE(waitFor([&] { return panel->isTurnActive() && panel->getButton(105)->isEnabled(); }));
    EXPECT_EQ(overlapsOf(tableBoxes()), std::vector<std::string>{});
    tapNode(panel->getButton(105));
    ASSERT_TRUE(panel->getButton(107)->isVisible());
    EXPECT_EQ(overlapsOf(tableBoxes()), std::vector<std::string>{});
    saveFrame("jinhua-marks-raise.png");
    tapNode(panel->getButton(101));
    ASSERT_TRUE(panel->getComparePanel()->isVisible());
    EXPECT_EQ(overlapsOf(tableBoxes()), std::vector<std::string>{});
    saveFrame("jinhua-marks-compare-panel.png");
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
}

// A second comparison that comes while the first is still shown finishes the first at once: its
// loser is marked and its hands come back, whatever the pace of the server.
TEST_F(JHMarkedBacksTest, AComparisonArrivingDuringAnotherFinishesTheFirst)
{
    std::string script = kMarkedHands;
    const std::string first = "send 14@0&1&0&2&3&497&3&1&10&7\nwait 4500\n";
    ASSERT_NE(script.find(first), std::string::npos);
    script.replace(script.find(first), first.size(), "send 14@0&1&0&2&3&497&3&1&10&7\n");
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
    startTable(scenario);
    auto cardFrame = [&](int view, int i) { return frameOf(table->getHand(view)->getCardSprite(i)); };

    // The second comparison is shown: seat 1 (place 4) challenges the player (place 0).
    ASSERT_TRUE(waitFor([&] { return !table->getHand(4)->isVisible() && !table->getHand(0)->isVisible(); }));
    EXPECT_TRUE(table->getHand(3)->isVisible()) << "the first comparison's loser is back";
    EXPECT_EQ(cardFrame(3, 0), JHHandCardNode::kLost);
    EXPECT_TRUE(table->getSeatNode(3)->getMaskSprite()->isVisible());

    ASSERT_TRUE(waitFor([&] { return cardFrame(4, 0) == JHHandCardNode::kLost; }));
    for (int view = 0; view < 5; ++view)
        EXPECT_TRUE(table->getHand(view)->isVisible()) << view;
    EXPECT_EQ(cardFrame(3, 0), JHHandCardNode::kLost);
}

} // namespace
