// The betting games' panels on their shipped layouts.
#include "BJL/BJLHistoryNodes.h"
#include "BJL/BJLOutCardNode.h"
#include "BJL/BJLPanels.h"
#include "NN2/NN2HandNodes.h"
#include "NN2/NN2HistoryCircleNode.h"
#include "NN2/NN2Panels.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/ccLog.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"
#include "2d/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>

using namespace cocos2d;

namespace {

// Gives each test a fresh headless engine with a running scene and collects the log lines written
// meanwhile. Tests put their nodes into the scene with add, then read the widgets back by name or
// tag.
class BettingPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        // The hook captures this fixture, so TearDown has to remove it before logLines goes away.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        // The harness goes first, so that the scene and its nodes are gone before the loader, the
        // frame cache and the file utilities they draw on. The log hook outlives it to catch lines
        // written on the way down.
        harness.reset();
        setLogHook(nullptr);
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }
    template <class T> T* add(T* node)
    {
        EXPECT_NE(node, nullptr);
        // The scene now holds the node. A node from create() has no lasting owner, so without a
        // parent it would be released while the test still uses the pointer.
        scene->addChild(node);
        return node;
    }
    static std::string textOf(Node* root, const char* name)
    {
        auto* text = dynamic_cast<ui::Text*>(findNode(root, name));
        // A widget that is absent or not a Text gives a marker, so the comparison fails with a
        // readable value and no null pointer is followed.
        return text ? text->getString() : "<missing>";
    }
    int logCount(const std::string& line) const
    {
        int n = 0;
        // Only a whole line counts as a match, and each match adds one.
        for (const auto& l : logLines)
            n += l == line;
        return n;
    }

    std::unique_ptr<HeadlessHarness> harness;
    // Not owned by the fixture; it is valid until the harness is reset.
    Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(BettingPanelsTest, BankerPanelsFormatTheirLines)
{
    auto* bjl = add(BJLBankInfoNode::create());
    auto* nn2 = add(NN2BankInfoNode::create());
    bjl->setBankerListGold({"A", "B"}, {100, 2.5});
    // Amounts get two decimals. The gap after the name is two spaces narrower here than in the
    // other game's panel, so the expected strings can't be shared.
    EXPECT_EQ(bjl->bankerLines(), (std::vector<std::string>{"A             100.00", "B             2.50"}));
    nn2->setBankerListGold({"A"}, {100});
    EXPECT_EQ(nn2->bankerLines(), std::vector<std::string>{"A               100.00"});
    bjl->setBankerList({"C"}, {"waiting"});
    EXPECT_EQ(bjl->bankerLines(), std::vector<std::string>{"C             waiting"});
    bjl->setBankerList({"D", "E"}, {"only one"}); // a shorter second list reads as empty texts
    EXPECT_EQ(bjl->bankerLines().size(), 2u);
    bjl->setBankerList({}, {});
    EXPECT_TRUE(bjl->bankerLines().empty());

    bjl->setBankerInfo({"house", 1234.5, 3, 2.5f});
    EXPECT_EQ(textOf(bjl, "Text_zongfen"), "1234.50");
    EXPECT_EQ(textOf(bjl, "Text_chengji"), "2.5");
    // Only the third amount is read back: 3.456 is rounded, not cut, to 3.46.
    bjl->setBetAllowance(1, 2, 3.456);
    EXPECT_EQ(textOf(bjl, "Text_pingkexiafen"), "3.46");
    nn2->setBetAllowance(2600);
    EXPECT_EQ(textOf(nn2, "Text_kexiafen"), "2600.00");

    std::vector<int> banker, player;
    // The two points of a round add up to 9 and so always differ. If the banker and player lists
    // were swapped, both checks below would fail.
    for (int i = 0; i < 15; ++i) {
        player.push_back(i % 10);
        banker.push_back(9 - i % 10);
    }
    bjl->setRecentPoints(banker, player);
    // Tags count from 5001 in the player's list and from 6001 in the banker's, so 6011 is the
    // eleventh and newest banker point. Rounds 4 to 14 are shown, and round 14 gives 9 - 4 = 5.
    auto* first = dynamic_cast<ui::Text*>(findByTag(findNode(bjl, "ListView_xian"), 5001));
    auto* last = dynamic_cast<ui::Text*>(findByTag(findNode(bjl, "ListView_zhuang"), 6011));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->getString(), "4"); // round 4 is the oldest of the last eleven
    EXPECT_EQ(last->getString(), "5");  // banker point of round 14
}

TEST_F(BettingPanelsTest, PopupsClaimTouchesOnlyWhileShown)
{
    auto* list = add(BJLPlayerListNode::create());
    auto* limits = add(NN2RoomInfoNode::create());
    list->setPlayers({"1001", "1002"}, {"alpha", "beta"});
    EXPECT_EQ(list->lines(), (std::vector<std::string>{"1001  alpha", "1002  beta"}));
    // The same players again (a flood of lists) keep their lines; others replace them.
    auto* view = dynamic_cast<ui::ListView*>(findNode(list, "ListView_playerlist"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getItems().size(), 2u);
    // The name serves as a marker on the live widget: it survives only as long as the line isn't
    // built anew.
    view->getItems().at(0)->setName("shown before");
    for (int again = 0; again < 50; ++again)
        list->setPlayers({"1001", "1002"}, {"alpha", "beta"});
    EXPECT_EQ(view->getItem(0)->getName(), "shown before") << "the same lines are not made again";
    // The number of players stays at two, so the list has to compare its contents and not just its
    // length to notice the change.
    list->setPlayers({"1001", "1003"}, {"alpha", "gamma"});
    EXPECT_EQ(list->lines(), (std::vector<std::string>{"1001  alpha", "1003  gamma"}));
    // A line is cut to 511 bytes, never inside a character: "1001  " and 168 three-byte
    // characters make 510 bytes; a 169th would cross the limit.
    std::string wide;
    for (int i = 0; i < 170; ++i)
        wide += "\xE6\x88\xBF";
    // Six bytes of "1001  " and 168 * 3 make 510. Cutting at 511 exactly would leave one stray
    // byte of the next character and break the text.
    list->setPlayers({"1001"}, {wide});
    ASSERT_EQ(list->lines().size(), 1u);
    EXPECT_EQ(list->lines()[0], "1001  " + wide.substr(0, 168 * 3));
    list->setPlayers({}, {});
    EXPECT_TRUE(list->lines().empty());
    // The first limit fills the banker's text and the third the player's. A million is the telling
    // value, since the %g format would print it as 1e+06.
    limits->setLimits(5000, 200000, 1000000);
    EXPECT_EQ(textOf(limits, "Text_bankerlimit"), "5000");
    EXPECT_EQ(textOf(limits, "Text_playerlimit"), "1000000") << "amounts never in exponent form";

    // The same point is tested shown and hidden, so only visibility can change the answer. A
    // hidden popup that still covered it would swallow touches meant for the table.
    list->setPosition(Vec2(100, 100));
    list->setShown(true);
    EXPECT_TRUE(list->covers(Vec2(150, 150)));
    list->setShown(false);
    EXPECT_FALSE(list->covers(Vec2(150, 150)));
}

TEST_F(BettingPanelsTest, ResultLayerShowsOnceAndWritesItsValues)
{
    auto* result = add(BJLResultLayer::create());
    // The first value goes to the banker's text and the third to the player's own. Decimals appear
    // only where the number has them: 1234.5, but -200.
    result->setResultValues(1234.5f, 0, -200, 10);
    EXPECT_EQ(textOf(result, "Text_bankerwin"), "1234.5");
    EXPECT_EQ(textOf(result, "Text_myselfwin"), "-200");
    result->setShown(false);
    result->setShown(false); // hidden already: nothing happens
    EXPECT_FALSE(result->isVisible());
    result->setShown(true);
    result->setShown(true);
    EXPECT_TRUE(result->isVisible());
    result->setLowerPosition();
    EXPECT_EQ(result->getLayoutRoot()->getPositionY(), 270);
}

TEST_F(BettingPanelsTest, HistoryStripsPageAndRoadMapKeepsItsBeads)
{
    auto* strip = add(BJLHistoryCircleNode::create());
    std::string history;
    // The change from banker to player at entry 20 lies inside the newest page (15 to 24), so that
    // page ends on a player and the one before it (5 to 14) on a banker.
    for (int i = 0; i < 25; ++i)
        history += i < 20 ? "e0" : "a0";
    strip->setHistory(history);
    // The totals cover the whole history, 20 and 5, and not just the ten entries on the page.
    EXPECT_EQ(textOf(strip, "Text_zhuangjushu"), "20");
    EXPECT_EQ(textOf(strip, "Text_xianjushu"), "5");
    Node* dots = findNode(strip, "Layout_history");
    // Tag 319 is the last dot of the page. Its height tells the winner: 60 for the player, 95 for
    // the banker.
    EXPECT_EQ(dots->getChildByTag(319)->getPositionY(), 60); // newest: player
    auto* previous = dynamic_cast<ui::Widget*>(findByTag(strip, 301));
    ASSERT_NE(previous, nullptr);
    // The handler is called directly with the end of a touch, so this checks paging without any
    // hit testing.
    strip->onPageButton(previous, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(strip->strip().pages.pageStart(), 5);
    EXPECT_EQ(dots->getChildByTag(319)->getPositionY(), 95); // entry 14: banker
    EXPECT_EQ(logCount("TAG_BUTTON_BEFORE_PAGE clicked"), 1);

    auto* niuniu = add(NN2HistoryCircleNode::create());
    // A capital F isn't accepted, though the strip takes a lower-case f through addResult. Case
    // matters in this history.
    niuniu->setHistory("9F");
    auto* tian = dynamic_cast<Sprite*>(findNode(findNode(niuniu, "Layout_tian"), "Sprite_1"));
    auto* di = dynamic_cast<Sprite*>(findNode(findNode(niuniu, "Layout_di"), "Sprite_1"));
    auto* invalid = dynamic_cast<Sprite*>(findNode(findNode(niuniu, "Layout_tian"), "Sprite_2"));
    ASSERT_TRUE(tian && di && invalid);
    EXPECT_TRUE(tian->isVisible());
    EXPECT_TRUE(di->isVisible());
    EXPECT_FALSE(invalid->isVisible()); // "F" is no entry: the column stays as it was

    auto* map = add(BJLLuziNode::create());
    map->setHistory("");
    EXPECT_EQ(textOf(map, "Text_zhuangpercent"), "0.0%");
    map->setHistory("e0e0a1");
    // Two of three is cut to 66 before it is printed with one decimal, hence 66.0% and not 66.7%.
    // The 1 in "a1" is the player's natural counted below.
    EXPECT_EQ(textOf(map, "Text_zhuangpercent"), "66.0%");
    EXPECT_EQ(textOf(map, "Text_xiantw"), "1");
    int beads = 0;
    // Beads are direct children of the map along with its other nodes, so they are picked out by
    // type.
    for (Node* child : map->getChildren())
        beads += dynamic_cast<BJLPointNode*>(child) != nullptr;
    EXPECT_EQ(beads, 3);
}

// Without their art the road map's beads say who won in words of their colours: a stand-in disc
// shrunk to a bead would be a few pixels with an unreadable caption.
TEST_F(BettingPanelsTest, RoadMapBeadsSayTheWinnerWithoutArt)
{
    // The caption table is shared by the whole process, so it is set before the beads are made and
    // reset at the end of the test.
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"baijia_zhuang": "庄", "baijia_xian": "闲", "baijia_ping": "和"}})"));
    auto* map = add(BJLLuziNode::create());
    map->setHistory("e0a0i0");
    std::vector<std::string> words;
    for (Node* child : map->getChildren())
        if (auto* bead = dynamic_cast<BJLPointNode*>(child)) {
            ASSERT_NE(bead->getLetter(), nullptr);
            EXPECT_TRUE(bead->getLetter()->isVisible());
            EXPECT_GE(bead->getLetter()->getContentSize().height, 12.0f) << "large enough to read";
            words.push_back(bead->getLetter()->getString());
        }
    // The order of the children isn't part of the check. Sorting both lists still catches a
    // missing, wrong or repeated word.
    std::sort(words.begin(), words.end());
    std::vector<std::string> expected = {"庄", "闲", "和"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(words, expected);
    missingart::reset();
}

// A Niu Niu hand's mark (没牛) reads over its background: the background is drawn under it and,
// without its art, as a plain wash rather than its file name.
TEST_F(BettingPanelsTest, NiuniuHandMarkReadsOverItsBackground)
{
    auto* hand = add(NN2HandCardNode::create());
    hand->setResultVisible(true);
    Node* mark = findNode(hand, "Sprite_result");
    Node* background = findNode(hand, "Sprite_1");
    ASSERT_TRUE(mark && background);
    // Order values are comparable only among children of one parent, so this has to hold before
    // the two are compared.
    ASSERT_EQ(mark->getParent(), background->getParent());
    EXPECT_TRUE(mark->isVisible() && background->isVisible());
    const auto& siblings = mark->getParent()->getChildren();
    // Children are drawn by local z order, and equal ones in the order of the list. The pair
    // compares in just that way: z order first, then position.
    const auto drawnAt = [&](Node* node) {
        return std::make_pair(node->getLocalZOrder(), std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
    };
    EXPECT_LT(drawnAt(background), drawnAt(mark)) << "the background is drawn first";
    EXPECT_TRUE(missingart::isPlain("Niuniu2/baibian_result_bg.png"));
}

// Without their art the Niu Niu history's cells say 赢 or 输 drawn at the cell's size: a stand-in
// shrunk to a cell would shrink its word past reading.
TEST_F(BettingPanelsTest, NiuniuHistoryCellsSayWonOrLostAtTheirSize)
{
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"baibian_xs_luzidui": "赢", "baibian_xs_luzichuo": "输"}})"));
    auto* history = add(NN2HistoryCircleNode::create());
    // The invalid F still uses up the second column, so the two valid entries stand in columns 1
    // and 3.
    history->setHistory("9F9");
    for (const char* row : {"Layout_tian", "Layout_huang"})
        for (const char* column : {"Sprite_1", "Sprite_3"}) {
            auto* cell = dynamic_cast<Sprite*>(findNode(findNode(history, row), column));
            ASSERT_NE(cell, nullptr);
            ASSERT_TRUE(cell->isVisible() && cell->isPlaceholder());
            // The content size alone ignores the scale; the product is the size seen on the
            // screen.
            const Size drawn = cell->getContentSize() * cell->getScale();
            EXPECT_NEAR(drawn.width, 25.6f, 0.5f) << row << " " << column << ": the layout's cell size";
            // A texture wider than the cell would have to be shrunk to fit, and its word with it.
            // At 25.6 the limit rounds to 26 pixels.
            EXPECT_LE(cell->getTexture()->getPixelsWide(), static_cast<int>(std::lround(drawn.width)))
                << row << " " << column << ": the word is drawn at the size shown";
        }
    missingart::reset();
}

// The road map's words stand out from its light panel (a contrast of 3 to 1 at least, as large
// text needs).
TEST_F(BettingPanelsTest, RoadMapBeadWordsStandOutFromThePanel)
{
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"baijia_zhuang": "庄", "baijia_xian": "闲", "baijia_ping": "和"}})"));
    auto* map = add(BJLLuziNode::create());
    map->setHistory("e0a0i0");
    auto* panel = dynamic_cast<ui::Layout*>(findNode(map, "Sprite_bg"));
    ASSERT_NE(panel, nullptr);
    // Relative luminance from 0 for black to 1 for white. Each channel is made linear before
    // weighting: values up to 10 (10 / 255 = 0.0392) take the straight part, higher ones the power
    // curve.
    const auto luminance = [](const Color3B& c) {
        const auto channel = [](GLubyte v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double back = luminance(panel->getBackGroundColor());
    int beads = 0;
    for (Node* child : map->getChildren())
        if (auto* bead = dynamic_cast<BJLPointNode*>(child)) {
            ASSERT_NE(bead->getLetter(), nullptr);
            const double word = luminance(bead->getLetter()->getColor());
            // Putting the lighter one on top keeps the ratio at 1 or more, whichever of word and
            // panel is darker. Black on white would give 1.05 / 0.05 = 21.
            EXPECT_GE((std::max(back, word) + 0.05) / (std::min(back, word) + 0.05), 3.0) << bead->getLetter()->getString();
            ++beads;
        }
    // Without this count the test would pass on a map with no beads, as the loop would check
    // nothing.
    EXPECT_EQ(beads, 3);
    missingart::reset();
}

TEST_F(BettingPanelsTest, DealNodesShowCardsFromTheirCodes)
{
    auto* deal = add(BJLOutCardNode::create());
    deal->setCards({1, 2, 3, 4}, {53, 200}, 7, 8); // a fourth card and a bad code are not shown
    // Five cards at 0.55 seconds: the player's third card counts, the fourth doesn't.
    EXPECT_NEAR(deal->getDealDuration(), 2.75f, 1e-5);
    deal->showAllCards();
    Node* banker = findNode(deal, "Panel_zhuang");
    EXPECT_TRUE(banker->getChildByTag(402)->isVisible());
    EXPECT_FALSE(banker->getChildByTag(403)->isVisible());
    EXPECT_EQ(textOf(deal, "Text_xianpos"), "7");
    deal->reset();
    EXPECT_EQ(textOf(deal, "Text_xianpos"), "");
    deal->setCards({1, 2}, {3, 4}, 0, 0);
    // One call starts the whole deal; the later cards follow as the harness advances time. Four
    // cards take 2.2 seconds, so 2.3 is enough to finish, and the step then stands at 6, past the
    // last card.
    deal->dealNext();
    harness->advance(2.3f);
    EXPECT_EQ(deal->getDealStep(), 6);
    EXPECT_TRUE(banker->getChildByTag(402)->isVisible());

    auto* layer = add(NN2UIOutCardLayer::create());
    auto* hand = add(NN2HandCardNode::create());
    auto* typed = add(NN2HandCardNode2::create());
    typed->setNiuType(11); // no badge for an unknown type
    typed->setNiuType(-1);
    int arrived = 0;
    auto* listener = EventListenerCustom::create("CUSTOM_EVENT_OUTCARD_END", [&arrived](EventCustom*) { ++arrived; });
    // A fixed priority must not be 0, which the engine keeps for listeners tied to nodes. Nothing
    // removes such a listener by itself, and this one refers to a local variable, so it is removed
    // before the test returns.
    scene->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (int i = 0; i < 5; ++i) {
        hand->setCard(i, 10 + i);
        layer->addCard(hand->getCardSprite(i));
    }
    layer->startDeal();
    // The queue is empty as soon as the deal starts, although the cards are still to fly.
    EXPECT_EQ(layer->queued(), 0u);
    // The fifth card leaves at 0.02 + 4 * 0.12 = 0.5 and lands at 0.6, so by 0.7 all five have
    // sent their event.
    harness->advance(0.7f);
    EXPECT_EQ(arrived, 5);
    EXPECT_TRUE(hand->getCardSprite(4)->isVisible());
    scene->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
