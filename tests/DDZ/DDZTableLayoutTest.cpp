// What a player sees of the table does not overlap: the turn clocks and the own panels, the
// play-type animations and the played cards, the illegal-play tip and the next play, and the
// settlement over the table. The frames go to $QIX_FRAME_DIR as PNGs when it is set.
#include "DDZTableFixture.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZUIResultLayer.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "renderer/Renderer.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

using Named = std::pair<std::string, Rect>;

class DDZTableLayoutTest : public DDZTableFixture {
protected:
    // Frames are drawn for the PNGs only; the settlement's test reads pixels and always draws.
    bool drawn() const override { return std::getenv("QIX_FRAME_DIR") != nullptr; }

    void savePng(const std::string& name)
    {
        if (const char* folder = std::getenv("QIX_FRAME_DIR")) {
            harness->step();
            EXPECT_TRUE(harness->saveFrame(std::string(folder) + "/" + name));
        }
    }

    static void expectApart(const std::vector<Named>& these, const std::vector<Named>& those, const std::string& when)
    {
        for (const Named& a : these)
            for (const Named& b : those)
                EXPECT_FALSE(a.second.intersectsRect(b.second))
                    << when << ": " << a.first << " " << a.second.origin.x << "," << a.second.origin.y << " "
                    << a.second.size.width << "x" << a.second.size.height << " meets " << b.first << " "
                    << b.second.origin.x << "," << b.second.origin.y << " " << b.second.size.width << "x"
                    << b.second.size.height;
    }

    // The shown buttons of the operator panel, once it has slid in.
    std::vector<Named> panelButtons()
    {
        std::vector<Named> out;
        for (int tag = 101; tag <= 109; ++tag) {
            ui::Button* button = table->getOperatorNode()->getButton(tag);
            Node* panel = button ? button->getParent() : nullptr;
            if (panel && panel->isVisible())
                out.emplace_back(button->getName(), worldRect(button));
        }
        return out;
    }

    // The settlement layer the table shows (the last one), or null.
    DDZUIResultLayer* resultLayer() const
    {
        DDZUIResultLayer* result = nullptr;
        for (Node* child : table->getChildren())
            if (auto* layer = dynamic_cast<DDZUIResultLayer*>(child))
                result = layer;
        return result;
    }

    std::vector<Named> clocks()
    {
        std::vector<Named> out;
        for (int seat = 0; seat < 3; ++seat)
            out.emplace_back("clock " + std::to_string(seat),
                             worldRect(ui::Helper::seekNodeByName(table->getClock(seat), "Sprite_clock")));
        return out;
    }

    std::vector<Named> playedCards(int seat)
    {
        std::vector<Named> out;
        for (DDZPokerCard* card : table->getOutList(seat)->getCardSprites())
            out.emplace_back("card " + std::to_string(card->getTag()) + " of seat " + std::to_string(seat),
                             worldRect(card));
        return out;
    }

    // The cards of a seat's hand as drawn (the opponents' backs included).
    std::vector<Named> handCards(int seat)
    {
        std::vector<Named> out;
        for (DDZPokerCard* card : table->getBoard(seat)->getCardSprites())
            out.emplace_back("hand card of seat " + std::to_string(seat), worldRect(card));
        return out;
    }

    // Deals seventeen cards to each opponent and three more to the own hand, which then holds
    // twenty, the widest it gets.
    void dealFullHands()
    {
        receive("12@1&0&1#17;1#17;1#17");
        harness->advance(4.5f);
        receive("19@0#54,15,16");   // the own seat is the landlord
        harness->advance(0.5f);
        ASSERT_EQ(table->getBoard(0)->getCardSprites().size(), 20u);
        ASSERT_EQ(table->getBoard(1)->getCardSprites().size(), 17u);
    }

    // Runs `what` and answers the one plain sprite (no card) it added to the table.
    Node* addedSprite(const std::function<void()>& what)
    {
        const Vector<Node*> before = table->getChildren();
        what();
        Node* added = nullptr;
        for (Node* child : table->getChildren())
            if (!before.contains(child) && dynamic_cast<Sprite*>(child) && !dynamic_cast<DDZPokerCard*>(child)) {
                EXPECT_EQ(added, nullptr) << "one sprite added";
                added = child;
            }
        EXPECT_NE(added, nullptr);
        return added ? added : table;
    }

    bool seesPixel(const Vec2& at, const Color4B& expected)
    {
        Color4B c;
        if (!harness->renderer()->readPixel(static_cast<int>(at.x), static_cast<int>(at.y), &c))
            return false;
        return std::abs(c.r - expected.r) <= 1 && std::abs(c.g - expected.g) <= 1 && std::abs(c.b - expected.b) <= 1;
    }
};

TEST_F(DDZTableLayoutTest, ClocksLeaveEveryPanelButtonFree)
{
    dealFullHands();
    const struct {
        const char* turn;   // the own turn of each panel, then the clocks of the other seats
        const char* png;
    } turns[] = {{"15@15&0&0&0", "ddz-bid.png"}, {"17@15&0", "ddz-double.png"}, {"24@15&0&0", "ddz-play.png"}};
    for (const auto& turn : turns) {
        receive(turn.turn);
        harness->advance(0.5f);
        ASSERT_TRUE(table->getOperatorNode()->isShown()) << turn.turn;
        for (int seat = 1; seat < 3; ++seat)
            table->getClock(seat)->startClock(15);
        const std::vector<Named> buttons = panelButtons();
        ASSERT_FALSE(buttons.empty()) << turn.turn;
        expectApart(clocks(), buttons, turn.turn);
        for (int seat = 0; seat < 3; ++seat)
            expectApart(clocks(), handCards(seat), turn.turn);
        for (int seat = 0; seat < 3; ++seat)
            expectApart(clocks(), {{"seat " + std::to_string(seat),
                                    worldRect(ui::Helper::seekNodeByName(table->getPlayerNode(seat), "Sprite_icon"))}},
                        turn.turn);
        savePng(turn.png);
    }
}

// The own clock belongs to the own seat: no clock runs beside another seat's name or address,
// with every seat named as a table state names them.
TEST_F(DDZTableLayoutTest, ClocksLeaveEverySeatsNameFree)
{
    receive("10@0&0&0&5000&0&-1&0&1&100&&0&0&demo#10001#0#1#0#0#0#0#0#1#127.0.0.1;"
            "robot1#20001#0#1#0#0#0#0#0#1#127.0.0.1;robot2#20002#0#1#0#0#0#0#0#1#127.0.0.1");
    std::vector<Named> names;
    for (int seat = 0; seat < 3; ++seat)
        for (const char* label : {"Text_id", "Text_address"}) {
            Node* node = ui::Helper::seekNodeByName(table->getPlayerNode(seat), label);
            ASSERT_NE(node, nullptr);
            ASSERT_GT(node->getContentSize().width, 0) << label << " of seat " << seat << " shows text";
            names.emplace_back(std::string(label) + " of seat " + std::to_string(seat), worldRect(node));
        }
    for (int seat = 0; seat < 3; ++seat)
        table->getClock(seat)->startClock(15);
    for (int seat = 0; seat < 3; ++seat) {
        const Rect clock = worldRect(ui::Helper::seekNodeByName(table->getClock(seat), "Sprite_clock"));
        for (const Named& name : names) {
            if (name.first.find("seat " + std::to_string(seat)) != std::string::npos)
                continue; // beside its own seat's name is where it belongs
            // Apart by a margin, so the clock does not read as that seat's.
            Rect near = name.second;
            near.origin.x -= 30, near.origin.y -= 20, near.size.width += 60, near.size.height += 40;
            EXPECT_FALSE(clock.intersectsRect(near)) << "clock " << seat << " beside " << name.first;
        }
    }
    savePng("ddz-clocks.png");
}

// Twelve-card straights (3 to A) at every seat, the longest row a play makes, with the straight's
// animation of each; and the rocket's, which starts at the own seat.
TEST_F(DDZTableLayoutTest, PlayTypeAnimationsStartClearOfThePlayedCards)
{
    const char* plays[] = {"25@1&1&16,17,18,19,20,21,22,23,24,25,26,14&4&12&14&0&5&1&2",
                           "25@1&2&29,30,31,32,33,34,35,36,37,38,39,27&4&12&14&0&5&1&2",
                           "25@1&0&3,4,5,6,7,8,9,10,11,12,13,1&4&12&14&0&5&1&2"};
    dealFullHands();
    std::vector<Named> animations;
    for (int seat : {1, 2, 0}) {
        Node* animation = addedSprite([&] { receive(plays[seat == 0 ? 2 : seat - 1]); });
        ASSERT_EQ(table->getOutList(seat)->getCardSprites().size(), 12u) << seat;
        animations.emplace_back("straight animation of seat " + std::to_string(seat), worldRect(animation));
    }
    for (int seat = 0; seat < 3; ++seat) {
        expectApart(animations, playedCards(seat), "straights");
        expectApart(playedCards(seat), playedCards((seat + 1) % 3), "straights");
        for (int hand = 1; hand < 3; ++hand) {
            expectApart(animations, handCards(hand), "straights");
            expectApart(playedCards(seat), handCards(hand), "straights");
        }
    }
    savePng("ddz-straights.png");
    Node* rocket = addedSprite([&] { table->playCardTypeAnimation(1, 41); });
    expectApart({{"rocket animation", worldRect(rocket)}}, playedCards(0), "rocket");
}

TEST_F(DDZTableLayoutTest, IllegalPlayTipGoesWhenTheNextPlayShows)
{
    for (const char* next : {"25@1&0&1,14&2&2&14&0&15&1&2", "25@1&0&-1&0&0&0&0&17&1&2"}) {
        receive("24@15&0&0");
        harness->advance(0.5f);
        table->selectCards(0, Cards{0x0C, 0x0B});   // a K and a Q: no play
        harness->advance(0.3f);
        table->onPlayButton();
        ASSERT_NE(table->getChildByTag(DDZGameScene::kTipTag), nullptr) << "the illegal-play tip";
        if (std::string(next).find("&-1&") == std::string::npos)   // the play, not the pass
            savePng("ddz-tip.png");
        receive(next);   // the server plays for the player (trusteeship) or the player passes
        EXPECT_EQ(table->getChildByTag(DDZGameScene::kTipTag), nullptr) << next;
        harness->advance(0.5f);   // the panel slides out
    }
}

// The corner menu, open, covers neither the table's figures nor a seat.
TEST_F(DDZTableLayoutTest, OpenMenuLeavesTheFiguresAndSeatsFree)
{
    receive("10@0&0&0&5000&0&-1&0&1&100&&0&0&r0#r0#0#1#0#0#0#0#17#1#west;me#me#0#1#0#0#0#0#17#1#here;"
            "r2#r2#0#1#0#0#0#0#17#1#east");
    receive("16@1&100");
    UIMainMenu* menu = nullptr;
    for (Node* child : table->getChildren())
        if (auto* found = dynamic_cast<UIMainMenu*>(child))
            menu = found;
    ASSERT_NE(menu, nullptr);
    Node* setting = ui::Helper::seekNodeByName(menu, "Button_setting");
    menu->onButtonClicked(setting, ui::Widget::TouchEventType::ENDED);
    harness->step();
    std::vector<Named> shown;
    for (const char* name : {"Sprite_bg", "Button_return", "Button_setting", "Button_music", "Button_effect"}) {
        Node* node = ui::Helper::seekNodeByName(menu, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(node->isVisible()) << name;
        shown.emplace_back(name, worldRect(node));
    }
    std::vector<Named> table_;
    for (const char* name : {"Text_roomname", "Text_difen_title", "Text_difen", "Text_jiaofen_title", "Text_jiaofen",
                             "Text_beishu_title", "Text_beishu"})
        table_.emplace_back(name, worldRect(ui::Helper::seekNodeByName(table, name)));
    for (int seat = 0; seat < 3; ++seat) {
        DDZPlayerNode* player = table->getPlayerNode(seat);
        for (const char* name : {"Sprite_icon", "Text_id", "Text_address"})
            table_.emplace_back(name + std::string(" of seat ") + std::to_string(seat),
                                worldRect(ui::Helper::seekNodeByName(player, name)));
        table_.emplace_back("clock " + std::to_string(seat),
                            worldRect(ui::Helper::seekNodeByName(table->getClock(seat), "Sprite_clock")));
    }
    expectApart(shown, table_, "menu open");
    savePng("ddz-menu.png");
}

// A notice scrolls inside its strip (x 50 to 575, y 0 to 30 of the notice) over the top band: the
// room title, the figures and the bottom cards stay out of it.
TEST_F(DDZTableLayoutTest, NoticeStripLeavesTheTopBandFree)
{
    receive("1@10001&demo&0&5000&斗地主新手场初级房间&0.05&100&0");
    receive("19@0#54,15,16");
    receive("91@欢迎来到斗地主，祝您游戏愉快&1");
    UINotice* notice = nullptr;
    for (Node* child : table->getChildren())
        if (auto* found = dynamic_cast<UINotice*>(child))
            notice = found;
    ASSERT_NE(notice, nullptr);
    const Vec2 low = notice->convertToWorldSpace(Vec2(50, 0));
    const Vec2 high = notice->convertToWorldSpace(Vec2(575, 30));
    std::vector<Named> top;
    for (const char* name : {"Text_roomname", "Text_difen_title", "Text_difen", "Text_jiaofen_title", "Text_jiaofen",
                             "Text_beishu_title", "Text_beishu"})
        top.emplace_back(name, worldRect(ui::Helper::seekNodeByName(table, name)));
    for (int i = 0; i < 3; ++i)
        top.emplace_back("bottom card " + std::to_string(i), worldRect(table->getDipaiNode()->getCard(i)));
    expectApart({{"notice strip", Rect(low.x, low.y, high.x - low.x, high.y - low.y)}}, top, "notice");
    harness->advance(3.0f);
    savePng("ddz-notice.png");
}

// Each column of the settlement is headed by what it lists, so the doubles' 2 and 1 read as such.
TEST_F(DDZTableLayoutTest, EverySettlementColumnHasAHeading)
{
    receive("60@1&100#100#0#0#1#0#4&0#10001#1#1#800;1#20001#0#0#-400;2#20002#0#0#-400");
    harness->advance(1.0f);
    DDZUIResultLayer* result = resultLayer();
    ASSERT_NE(result, nullptr);
    std::vector<const ui::Text*> texts;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        if (auto* text = dynamic_cast<const ui::Text*>(node); text && text->isVisible() && !text->getString().empty())
            texts.push_back(text);
        for (const Node* child : node->getChildren())
            if (!dynamic_cast<const ui::ListView*>(child))
                walk(child);
    };
    walk(result);
    const char* const columns[] = {"landlord", "name", "win", "double", "coins"};
    for (int which = 0; which < 5; ++which) {
        const Rect list = worldRect(result->getList(which));
        const bool headed = std::any_of(texts.begin(), texts.end(), [&](const ui::Text* text) {
            const Rect box = worldRect(text);
            return box.getMinY() >= list.getMaxY() - 1 && box.getMinY() <= list.getMaxY() + 40 &&
                   box.getMaxX() > list.getMinX() && box.getMinX() < list.getMaxX();
        });
        EXPECT_TRUE(headed) << "the " << columns[which] << " column has no heading";
    }
}

class DDZSettlementDrawnTest : public DDZTableLayoutTest {
protected:
    bool drawn() const override { return true; }
};

TEST_F(DDZSettlementDrawnTest, SettlementHidesTheTableBehindIt)
{
    receive("27@0#5800#3#1,2,3;1#4600#17#16,17,18,19,20,21,22,23,24,25,26,14,29,30,31,32,33;"
            "2#4600#17#34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50");
    receive("60@1&100#100#0#0#1#0#4&0#10001#1#0#800;1#20001#0#0#-400;2#20002#0#0#-400");
    harness->advance(1.0f);
    DDZUIResultLayer* result = resultLayer();
    ASSERT_NE(result, nullptr);
    auto* panel = dynamic_cast<ui::Layout*>(ui::Helper::seekNodeByName(result, "Panel_bg"));
    ASSERT_NE(panel, nullptr);
    const Rect box = worldRect(panel);
    // The panel's own colour at points off its texts, over the robots' shown hands and the table.
    const Color3B fill = panel->getBackGroundColor();
    const Color4B colour(fill.r, fill.g, fill.b, 255);
    for (const Vec2 at : {Vec2(box.getMinX() + 6, box.getMaxY() - 6), Vec2(box.getMaxX() - 6, box.getMidY()),
                          Vec2(box.getMinX() + 6, box.getMidY() + 40), Vec2(box.getMaxX() - 6, box.getMinY() + 6)})
        EXPECT_TRUE(seesPixel(at, colour)) << "nothing of the table shows through at " << at.x << "," << at.y;
    for (const char* name : {"Text_title", "ListView_nickname", "ListView_coin", "Text_zongbeishu", "Text_huojian"}) {
        Node* node = ui::Helper::seekNodeByName(result, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(box.containsPoint(worldRect(node).origin)) << name << " lies on the panel";
    }
    savePng("ddz-settlement.png");
}

// Every seat at its turn with a nearly empty hand: the turn ring runs round the head, under it,
// and the alarm light lies clear of the head, the name, the address, the ring and every clock.
class DDZSeatMarksDrawnTest : public DDZTableLayoutTest {
protected:
    bool drawn() const override { return true; }

    // Pixels on a grid over `box`, inset so a border shared with a neighbour does not count.
    std::vector<Color4B> pixelsIn(const Rect& box)
    {
        std::vector<Color4B> out;
        for (float x = box.getMinX() + 2; x < box.getMaxX() - 2; x += 6)
            for (float y = box.getMinY() + 2; y < box.getMaxY() - 2; y += 6) {
                Color4B c;
                EXPECT_TRUE(harness->renderer()->readPixel(static_cast<int>(x), static_cast<int>(y), &c));
                out.push_back(c);
            }
        return out;
    }
    Color4B pixelAt(const Vec2& at)
    {
        Color4B c;
        EXPECT_TRUE(harness->renderer()->readPixel(static_cast<int>(at.x), static_cast<int>(at.y), &c));
        return c;
    }
};

TEST_F(DDZSeatMarksDrawnTest, TurnRingAndAlarmLightLeaveEverySeatFree)
{
    receive("10@0&0&0&5000&0&-1&0&1&100&&0&0&demo#10001#0#1#0#0#0#0#0#1#127.0.0.1;"
            "robot1#20001#0#1#0#0#0#0#0#1#127.0.0.1;robot2#20002#0#1#0#0#0#0#0#1#127.0.0.1");
    harness->step();
    std::vector<std::vector<Color4B>> heads;
    std::vector<Color4B> besideHeads;
    for (int seat = 0; seat < 3; ++seat) {
        const Rect head = worldRect(table->getPlayerNode(seat)->getIconSprite());
        heads.push_back(pixelsIn(head));
        besideHeads.push_back(pixelAt(Vec2(head.getMinX() - 3, head.getMidY())));
    }
    for (int seat = 0; seat < 3; ++seat) {
        table->getPlayerNode(seat)->startTimer(15, 0);
        table->getPlayerNode(seat)->showCardWarning();
        table->getClock(seat)->startClock(15);
    }
    harness->advance(0.5f);
    harness->step();
    std::vector<Named> seatParts, clocksAndRings, lights;
    for (int seat = 0; seat < 3; ++seat) {
        const std::string of = " of seat " + std::to_string(seat);
        DDZPlayerNode* player = table->getPlayerNode(seat);
        const Rect head = worldRect(player->getIconSprite());
        const std::vector<Color4B> now = pixelsIn(head);
        ASSERT_EQ(now.size(), heads[seat].size());
        EXPECT_TRUE(std::equal(now.begin(), now.end(), heads[seat].begin())) << "the head" << of << " shows whole";
        EXPECT_NE(pixelAt(Vec2(head.getMinX() - 3, head.getMidY())), besideHeads[seat]) << "the ring" << of << " shows";
        seatParts.emplace_back("head" + of, head);
        for (const char* name : {"Text_id", "Text_address"})
            seatParts.emplace_back(name + of, worldRect(ui::Helper::seekNodeByName(player, name)));
        clocksAndRings.emplace_back("clock" + of,
                                    worldRect(ui::Helper::seekNodeByName(table->getClock(seat), "Sprite_clock")));
        clocksAndRings.emplace_back("ring" + of, worldRect(player->getRing()));
        ASSERT_NE(player->getWarningNode(), nullptr);
        lights.emplace_back("alarm light" + of,
                            worldRect(player->getWarningNode()->getChildByTag(DDZPlayerNode::kWarningTag)));
    }
    expectApart(lights, seatParts, "alarm lights");
    expectApart(lights, clocksAndRings, "alarm lights");
    for (int seat = 0; seat < 3; ++seat) {
        expectApart({clocksAndRings[2 * seat + 1]}, {seatParts[3 * seat + 1], seatParts[3 * seat + 2]}, "rings");
        expectApart({clocksAndRings[2 * seat + 1]}, {clocksAndRings[0], clocksAndRings[2], clocksAndRings[4]}, "rings");
    }
    savePng("ddz-turn-marks.png");
}

} // namespace
