// The roulette board and its panels without a server: the bet checks, bets by taps, the clear, the
// buttons in both states, the recent-number line, the history panel's limit and the result layer.
#include "UPFixture.h"

#include "common/Betting/BettingPanels.h"
#include "UP/UPHistoryNode.h"
#include "UP/UPResultLayer.h"
#include "2d/Scene.h"
#include "base/EventDispatcher.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

class UPBoardTest : public UPFixture {
protected:
    void SetUp() override
    {
        UPFixture::SetUp();
        delegate = std::make_unique<UPGameDelegate>(&recorder);
        Scene* scene = Scene::create();
        board = UPGameLayer::create(nullptr, delegate.get());
        scene->addChild(board);
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        clearForcedRandomValues();
        harness.reset();
        delegate.reset();
        UPFixture::TearDown();
    }
    // A room with the given gold, limits and chips, in betting.
    void room(double gold, double totalLimit, double areaLimit, std::vector<float> chips = {50, 10, 5, 1, 100, 500})
    {
        delegate->getPlayerInfo()->setGold(gold);
        delegate->getRoomInfo()->setTotalLimit(totalLimit);
        delegate->getRoomInfo()->setAreaLimit(areaLimit);
        for (int i = 0; i < 6; ++i)
            delegate->getRoomInfo()->setChipValue(i, i < static_cast<int>(chips.size()) ? chips[static_cast<size_t>(i)] : 0);
        board->setState(Betting);
        board->showChipValues();
    }
    void bet(int chip, int area)
    {
        harness->tap(centre(board->getButton(1101 + chip)));
        harness->tap(areaPoint(board, area));
    }
    std::string warning() const
    {
        Node* w = board->getChildByTag(UIWarning::kTopTag);
        auto* label = w ? dynamic_cast<ui::Text*>(findNode(w, "Text_context")) : nullptr;
        return label ? label->getString() : std::string();
    }
    RecordingUPScene recorder;
    std::unique_ptr<UPGameDelegate> delegate;
    UPGameLayer* board = nullptr;
};

TEST_F(UPBoardTest, BetChecksGoGoldTotalAreaAndAllowReachingALimit)
{
    struct Case {
        double gold, totalBet, areaBet, totalLimit, areaLimit;
        float chip;
        int code;
    };
    const Case cases[] = {
        {100, 0, 0, 1000, 1000, 100, 0}, {99, 0, 0, 1000, 1000, 100, 3}, {50, 950, 0, 1000, 1000, 50, 0},
        {50, 951, 0, 1000, 1000, 50, 2}, {50, 0, 50, 1000, 100, 50, 0},  {50, 0, 51, 1000, 100, 50, 1},
        {9, 995, 95, 1000, 100, 10, 3}, {100, 995, 95, 1000, 100, 10, 2},
    };
    for (const Case& c : cases) {
        UPPlayerInfo* player = delegate->getPlayerInfo();
        player->resetBets();
        player->setGold(c.gold);
        player->setBet(3, static_cast<float>(c.areaBet));
        player->setBet(9, static_cast<float>(c.totalBet - c.areaBet));
        delegate->getRoomInfo()->setTotalLimit(c.totalLimit);
        delegate->getRoomInfo()->setAreaLimit(c.areaLimit);
        EXPECT_EQ(board->checkBet(3, c.chip), c.code) << c.gold << " " << c.totalBet << " " << c.areaBet;
    }
}

TEST_F(UPBoardTest, TapsPlaceBetsUpToTheTotalLimitAndClearGivesThemBack)
{
    room(1000, 100, 100);
    for (int area = 1; area <= 9; ++area)
        bet(1, area);
    EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 90);
    bet(1, 10);
    EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 100) << "reaching the limit is allowed";
    EXPECT_TRUE(warning().empty());
    bet(1, 11);
    EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 100);
    EXPECT_EQ(warning(), text("bjl_up_common_can_chip"));
    for (int area = 0; area < UP_AREA_COUNT; ++area)
        EXPECT_FALSE(board->isAreaLit(area)) << "every light goes off after a touch";

    board->removeChildByTag(UIWarning::kTopTag);
    room(100, 1000, 1000, {30, 20});
    delegate->getPlayerInfo()->resetBets();
    bet(0, 5);
    bet(1, 40);
    EXPECT_EQ(delegate->getPlayerInfo()->getGold(), 50);
    EXPECT_EQ(board->markerText(40), "20");
    harness->tap(centre(board->getButton(2001)));
    EXPECT_EQ(delegate->getPlayerInfo()->getGold(), 100);
    EXPECT_FALSE(board->isMarkerShown(5));
    EXPECT_FALSE(board->isMarkerShown(40));
    EXPECT_EQ(board->labelText("Text_gold"), "100");

    // Start without bets: the text of code 4 and nothing sent.
    harness->tap(centre(board->getButton(2000)));
    EXPECT_FALSE(logged("send:!^^!10@"));
}

TEST_F(UPBoardTest, ButtonsFollowTheStateAndTheGold)
{
    room(50, 1000, 1000, {50, 10, 0, -5, 49, 500});
    const bool betting[] = {false, true, false, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(board->getButton(1101 + i)->isEnabled(), betting[i]) << i;
    EXPECT_TRUE(board->getButton(2000)->isEnabled());
    EXPECT_TRUE(board->getButton(2001)->isEnabled());
    board->setState(Spinning);
    for (int tag : {1101, 1102, 1105, 2000, 2001})
        EXPECT_FALSE(board->getButton(tag)->isEnabled()) << tag;
    EXPECT_TRUE(board->getButton(2002)->isEnabled());
    EXPECT_TRUE(board->getButton(2003)->isEnabled());
    // A touch with no chip chosen places nothing.
    board->setState(Betting);
    harness->tap(areaPoint(board, 7));
    EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 0);
    EXPECT_EQ(board->getAreaAt(Vec2(5, 5)), 100);
    EXPECT_EQ(board->getAreaAt(areaPoint(board, 44)), 44);
}

TEST_F(UPBoardTest, RecentNumbersKeepTheLastTenAndTheHistoryItsLimit)
{
    board->pushRecentNumber(5);
    board->pushRecentNumber(17);
    board->pushRecentNumber(0);
    EXPECT_EQ(board->labelText("Text_history"), "5,17,0");
    for (int n = 1; n <= 12; ++n)
        board->pushRecentNumber(n);
    EXPECT_EQ(board->labelText("Text_history"), "3,4,5,6,7,8,9,10,11,12");

    UPHistoryNode* history = UPHistoryNode::create();
    ASSERT_NE(history, nullptr);
    history->retain();
    for (int n = 1; n <= 11; ++n)
        history->addNumber(n);
    EXPECT_EQ(history->getCount(), 10);
    ASSERT_EQ(history->lines().size(), 10u);
    EXPECT_EQ(history->lines().front().substr(0, 3), "11 ");
    EXPECT_EQ(history->lines().back().substr(0, 3), " 2 ") << "the oldest went";
    history->addNumber(99);
    EXPECT_EQ(history->lines().size(), 10u);
    history->clearAll();
    history->setLimit(0);
    history->addNumber(4);
    history->addNumber(8);
    ASSERT_EQ(history->lines().size(), 1u);
    EXPECT_EQ(history->lines().front().substr(0, 2), " 8");
    history->release();

    // The made-up history: as many drawn numbers as asked, newest on top, and the recent line.
    delegate->getRoomInfo()->setHistoryCount(3);
    forceRandomValues({5, 17, 0});
    board->createHistory();
    UPHistoryNode* first = board->getHistoryPanel();
    ASSERT_EQ(first->lines().size(), 3u);
    EXPECT_EQ(first->lines().front().substr(0, 2), " 0");
    EXPECT_EQ(first->lines().back().substr(0, 2), " 5");
    EXPECT_EQ(board->labelText("Text_history"), "6,7,8,9,10,11,12,5,17,0");
    board->createHistory();
    EXPECT_NE(board->getHistoryPanel(), first);
    int panels = 0;
    for (Node* child : board->getChildren())
        panels += dynamic_cast<UPHistoryNode*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    delegate->getRoomInfo()->setHistoryCount(0);
    board->createHistory();
    EXPECT_TRUE(board->getHistoryPanel()->lines().empty());
    EXPECT_FALSE(board->getHistoryPanel()->isVisible());

    // History and rules toggle each other off (history is on from the room state).
    room(100, 1000, 1000);
    harness->tap(centre(board->getButton(2003)));
    EXPECT_TRUE(board->getRulesPanel()->isVisible());
    harness->tap(centre(board->getButton(2002)));
    EXPECT_FALSE(board->getRulesPanel()->isVisible());
    EXPECT_TRUE(board->getHistoryPanel()->isVisible());
}

TEST_F(UPBoardTest, ResultLayerShowsOnceHidesOnceAndWritesItsTexts)
{
    UPResultLayer* result = board->getResultLayer();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible());
    result->setShown(true);
    result->setShown(true);
    EXPECT_TRUE(result->isVisible());
    result->setShown(false);
    result->setShown(false);
    EXPECT_FALSE(result->isVisible());
    auto shown = [&](const char* name) { return dynamic_cast<ui::Text*>(result->getLayoutRoot()->getChildByName(name))->getString(); };
    const UPResultRecord records[] = {{7, 150, 12.5f}, {0, -20, 1234567}, {0, 0, 0}};
    const char* texts[][3] = {{"7", "150", "12.5"}, {"0", "-20", "1234567"}, {"0", "0", "0"}};
    for (int i = 0; i < 3; ++i) {
        result->setResult(records[i]);
        EXPECT_EQ(shown("Text_result"), texts[i][0]);
        EXPECT_EQ(shown("Text_myselfwin"), texts[i][1]);
        EXPECT_EQ(shown("Text_fuwufei"), texts[i][2]);
    }
}

} // namespace
