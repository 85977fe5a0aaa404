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
#include "ui/Layout.h"
#include "ui/Text.h"
#include "support/NodeBounds.h"

using namespace cocos2d;

namespace {

// Runs the roulette board in a real scene with no server behind it. The fixture puts a delegate
// over a recording scene and the board over that delegate; board and delegate share the player's
// gold and bets and the room's limits, chips and times. Tests write those values first, then set
// the board's state or tap its buttons and areas, and read the outcome back from labels, markers,
// lights, the log and the delegate. Timed effects move only as the harness clock is advanced, and
// a result has to be classified before the board spins or shows it.
class UPBoardTest : public UPFixture {
protected:
    // The base SetUp comes first because the harness used below comes from it. The board gets the
    // delegate as a bare pointer, so the delegate is made before it.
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
    // Takes things down in reverse: the harness goes first, with the scene and board that still
    // point at the delegate, and only then the delegate. Forced random values are cleared so that
    // leftovers do not steer the draws of a later test.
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
        // Chips missing from the list become 0, so {30, 20} leaves four buttons without a value
        // and no chip of an earlier room survives.
        for (int i = 0; i < 6; ++i)
            delegate->getRoomInfo()->setChipValue(i, i < static_cast<int>(chips.size()) ? chips[static_cast<size_t>(i)] : 0);
        // State and chip texts are refreshed after the gold, limits and chips are written; tests
        // read the buttons right after this call.
        board->setState(Betting);
        board->showChipValues();
    }
    // Bets by two real taps, first the chip and then the area. The chip is an index from 0 to 5,
    // not a value: with the default chips, 1 means a bet of 10.
    void bet(int chip, int area)
    {
        harness->tap(centre(board->getButton(1101 + chip)));
        harness->tap(areaPoint(board, area));
    }
    // Gives an empty string both when no warning is up and when its text label is not found.
    std::string warning() const
    {
        Node* w = board->getChildByTag(UIWarning::kTopTag);
        auto* label = w ? dynamic_cast<ui::Text*>(findNode(w, "Text_context")) : nullptr;
        return label ? label->getString() : std::string();
    }
    // Declared before the delegate, which keeps its address, so it is also destroyed after it.
    RecordingUPScene recorder;
    std::unique_ptr<UPGameDelegate> delegate;
    // Held by the scene it is added to; the fixture does not own it.
    UPGameLayer* board = nullptr;
};

TEST_F(UPBoardTest, BetChecksGoGoldTotalAreaAndAllowReachingALimit)
{
    struct Case {
        double gold, totalBet, areaBet, totalLimit, areaLimit;
        float chip;
        int code;
    };
    // Codes: 0 accepts, 3 is too little gold, 2 is over the total limit, 1 is over the area limit.
    // Reaching a limit passes: 950 + 50 = 1000 gives 0, while 951 + 50 = 1001 gives 2. The last
    // two rows fix the order of the checks: 9 gold for a chip of 10 gives 3 although both limits
    // are broken too, and with 100 gold the total (1005) is reported before the area (105).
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
        // Area 9 takes the rest, so that both bets add up to the wanted total. In the row with
        // total 0 and area 51 it gets -51, which keeps the total out of the way of the area check.
        player->setBet(9, static_cast<float>(c.totalBet - c.areaBet));
        delegate->getRoomInfo()->setTotalLimit(c.totalLimit);
        delegate->getRoomInfo()->setAreaLimit(c.areaLimit);
        EXPECT_EQ(board->checkBet(3, c.chip), c.code) << c.gold << " " << c.totalBet << " " << c.areaBet;
    }
}

TEST_F(UPBoardTest, TapsPlaceBetsUpToTheTotalLimitAndClearGivesThemBack)
{
    room(1000, 100, 100);
    // Nine areas at 10 each make 90. The tenth bet reaches the limit of 100, and the eleventh
    // would make 110 and is refused with a warning. No area comes near its own limit.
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
    // Drops the old bets without paying them back: the gold stays at 100, and the bets of 30 and
    // 20 below bring it to 50. The clear button, in contrast, returns the stakes.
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
    // A chip button is on only for a value above 0 and below the gold: with 50 gold, 49 is on and
    // 50 is off. This is stricter than checkBet, which accepts a chip equal to the gold.
    const bool betting[] = {false, true, false, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(board->getButton(1101 + i)->isEnabled(), betting[i]) << i;
    EXPECT_TRUE(board->getButton(2000)->isEnabled());
    EXPECT_TRUE(board->getButton(2001)->isEnabled());
    board->setState(Spinning);
    // Chips, start and clear are locked during a spin; history and rules stay open to the player.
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
    // Three numbers are already there, so twelve more make fifteen and the first five drop out: 5,
    // 17, 0, 1 and 2.
    for (int n = 1; n <= 12; ++n)
        board->pushRecentNumber(n);
    EXPECT_EQ(board->labelText("Text_history"), "3,4,5,6,7,8,9,10,11,12");

    UPHistoryNode* history = UPHistoryNode::create();
    ASSERT_NE(history, nullptr);
    // The panel has no parent here, so the test keeps its own reference until the release below;
    // otherwise the autorelease pool could free it.
    history->retain();
    for (int n = 1; n <= 11; ++n)
        history->addNumber(n);
    EXPECT_EQ(history->getCount(), 10);
    ASSERT_EQ(history->lines().size(), 10u);
    // Newest on top. The trailing space is part of the check, so that "2 " cannot match a number
    // such as 20.
    EXPECT_EQ(history->lines().front().substr(0, 3), "11 ");
    EXPECT_EQ(history->lines().back().substr(0, 2), "2 ") << "the oldest went";
    history->addNumber(99);
    EXPECT_EQ(history->lines().size(), 10u);
    history->clearAll();
    // A limit of 0 still keeps one line, the newest: 8 pushes out 4.
    history->setLimit(0);
    history->addNumber(4);
    history->addNumber(8);
    ASSERT_EQ(history->lines().size(), 1u);
    EXPECT_EQ(history->lines().front().substr(0, 2), "8 ");
    history->release();

    // The made-up history: as many drawn numbers as asked, newest on top, and the recent line.
    delegate->getRoomInfo()->setHistoryCount(3);
    // The draws come in this order and the first counts as the oldest, so 5 ends at the bottom and
    // 0 on top.
    forceRandomValues({5, 17, 0});
    board->createHistory();
    UPHistoryNode* first = board->getHistoryPanel();
    ASSERT_EQ(first->lines().size(), 3u);
    EXPECT_EQ(first->lines().front().substr(0, 2), "0 ");
    EXPECT_EQ(first->lines().back().substr(0, 2), "5 ");
    // The draws join the ten numbers already in the line, which pushes out 3, 4 and 5.
    EXPECT_EQ(board->labelText("Text_history"), "6,7,8,9,10,11,12,5,17,0");
    // A second call replaces the panel instead of stacking another, so the old pointer is only
    // compared, not followed.
    board->createHistory();
    EXPECT_NE(board->getHistoryPanel(), first);
    int panels = 0;
    for (Node* child : board->getChildren())
        panels += dynamic_cast<UPHistoryNode*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    // With nothing to list the panel still exists, but empty and hidden.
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
    // Repeated on purpose: the call sets a state, and a toggle would hide the layer again here.
    result->setShown(true);
    EXPECT_TRUE(result->isVisible());
    result->setShown(false);
    result->setShown(false);
    EXPECT_FALSE(result->isVisible());
    // Looks only among the direct children of the layout root and expects a text there.
    auto shown = [&](const char* name) { return dynamic_cast<ui::Text*>(result->getLayoutRoot()->getChildByName(name))->getString(); };
    const UPResultRecord records[] = {{7, 150, 12.5f}, {0, -20, 1234567}, {0, 0, 0}};
    // Fractions show without padding zeros, and large amounts are written out in full, not with an
    // exponent.
    const char* texts[][3] = {{"7", "150", "12.5"}, {"0", "-20", "1234567"}, {"0", "0", "0"}};
    for (int i = 0; i < 3; ++i) {
        result->setResult(records[i]);
        EXPECT_EQ(shown("Text_result"), texts[i][0]);
        EXPECT_EQ(shown("Text_myselfwin"), texts[i][1]);
        EXPECT_EQ(shown("Text_fuwufei"), texts[i][2]);
    }
}

TEST_F(UPBoardTest, TheWinningAreasFlashThreeTimesAndAResultOfZeroLeavesTheFrameHidden)
{
    // After the wheel has left, each winning area shows 0.5 s and hides 0.5 s, three times.
    room(1000, 1000, 1000);
    delegate->classifyResult(17);
    board->blinkArea(17);
    const struct {
        float at; // seconds after the flashing began
        // The samples lie in the middle of each half second, away from the switches. The last, at
        // 4 s, comes after the three seconds of flashing and shows that the area stays dark.
        bool lit;
    } flashes[] = {{0.25f, true}, {0.75f, false}, {1.25f, true}, {1.75f, false}, {2.25f, true}, {2.75f, false}, {4.0f, false}};
    float now = 0;
    for (const auto& f : flashes) {
        SCOPED_TRACE(f.at);
        // The harness advances by a span, not to a moment, hence the difference from the last
        // sample.
        harness->advance(f.at - now, 0.05f);
        now = f.at;
        EXPECT_EQ(board->isAreaLit(17), f.lit);
    }

    // The result frame marks the number's area, except for 0.
    const struct {
        int number;
        bool frame;
    } results[] = {{17, true}, {0, false}, {36, true}};
    for (const auto& r : results) {
        SCOPED_TRACE(r.number);
        // Hidden by hand so that a frame left from the previous number cannot pass for this one's.
        board->getResultFrame()->setVisible(false);
        delegate->classifyResult(r.number);
        board->spin();
        board->showRoundResult();
        EXPECT_EQ(board->getResultFrame()->isVisible(), r.frame);
        board->closeRoundResult();
        // Closing the result leaves the frame as it was, so the mark outlasts the result layer.
        EXPECT_EQ(board->getResultFrame()->isVisible(), r.frame);
    }
}

TEST_F(UPBoardTest, AResultTimeOfZeroClosesTheResultAtOnce)
{
    const struct {
        double seconds;
        // A value of -1 skips the check that the result is still open, which a time of 0 could not
        // meet.
        float openAfter; // still open after this many seconds
        float closedAfter;
    } times[] = {{0, -1, 0.05f}, {5, 4.9f, 5.1f}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.seconds);
        room(1000, 1000, 1000);
        delegate->getRoomInfo()->setResultTime(t.seconds);
        delegate->classifyResult(8);
        // Starts from Spinning so that the return to Betting is seen to come from the closing.
        board->setState(Spinning);
        board->showRoundResult();
        EXPECT_TRUE(board->getResultLayer()->isVisible());
        if (t.openAfter > 0) {
            harness->advance(t.openAfter, 0.05f);
            EXPECT_TRUE(board->getResultLayer()->isVisible());
            EXPECT_EQ(board->getState(), Spinning);
        }
        // Only the remaining time: 5.1 - 4.9 = 0.2 s for the second row, and 0.05 s for the first,
        // where -1 counts as 0.
        harness->advance(t.closedAfter - std::max(t.openAfter, 0.0f), 0.05f);
        EXPECT_FALSE(board->getResultLayer()->isVisible());
        EXPECT_EQ(board->getState(), Betting);
    }
}

TEST_F(UPBoardTest, APlayTooLargeToSendLeavesTheTableUsable)
{
    room(1e30, 1e30, 1e30, {1e25f, 10, 5, 1, 100, 500});
    // Gold and limits are far above these bets, so no bet check gets in the way and the play fails
    // only when its message is put together.
    for (int area = 0; area < 49; ++area)
        delegate->getPlayerInfo()->setBet(area, 1.23456789e24f);
    delegate->getPlayerInfo()->setTotalBet(1e26);
    // The bets were written straight into the player info, not tapped, so the buttons are brought
    // up to date by hand.
    board->updateButtons();
    harness->tap(centre(board->getButton(2000)));
    EXPECT_TRUE(logged("does not fit, nothing sent"));
    // Neither side may go on waiting: nothing was sent, so no answer would come to end the wait.
    EXPECT_FALSE(delegate->isPlayWaiting());
    EXPECT_FALSE(board->isPlayWaiting());
    EXPECT_EQ(warning(), text("SSGoo_Wrong_5"));
    board->removeChildByTag(UIWarning::kTopTag);
    for (int tag : {2000, 2001})
        EXPECT_TRUE(board->getButton(tag)->isEnabled()) << tag;
    harness->tap(centre(board->getButton(2001)));
    EXPECT_EQ(delegate->getPlayerInfo()->getTotalBet(), 0) << "clear still works";
}

TEST_F(UPBoardTest, EachHistoryColumnSitsUnderItsHeader)
{
    UPHistoryNode* history = UPHistoryNode::create();
    ASSERT_NE(history, nullptr);
    // The board now holds the panel, so no retain is needed, and world positions can be compared.
    board->addChild(history);
    for (int n : {0, 7, 36, 12})
        history->addNumber(n);
    // Relies on the layout being the panel's first child, with the headers directly under it.
    Node* layout = history->getChildren().at(0);
    for (int line = 0; line < 4; ++line)
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(testing::Message() << line << " " << column);
            ui::Text* label = history->label(line, column);
            ASSERT_NE(label, nullptr);
            Node* header = layout->getChildByName("Text_head" + std::to_string(column));
            ASSERT_NE(header, nullptr);
            // Compares anchor points in world space, because labels and headers need not share a
            // parent.
            EXPECT_NEAR(label->convertToWorldSpaceAR(Vec2::ZERO).x, header->convertToWorldSpaceAR(Vec2::ZERO).x, 0.5f);
        }
    // Six fields for the six columns, joined by single spaces; 12 was added last and so is on top.
    EXPECT_EQ(history->lines().front(), "12 " + text("uupan_hong") + " " + text("uupan_shuang") + " " + text("uupan_xiao") +
                                            " 3 " + text("uupan_qian"));
}

TEST_F(UPBoardTest, TheParkedWheelShowsNothingAtTheEdge)
{
    Sprite* wheel = board->getWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->isVisible());
    room(1000, 1000, 1000);
    delegate->classifyResult(5);
    board->spin();
    harness->advance(1.0f, 0.05f);
    EXPECT_TRUE(wheel->isVisible()) << "in for the spin";
    ASSERT_TRUE(stepUntil([&] { return !wheel->isVisible(); }));
    // The anchor lies left of the screen, but the sprite reaches out around it, so being parked
    // there is not enough and it must be hidden too.
    EXPECT_LT(wheel->convertToWorldSpaceAR(Vec2::ZERO).x, 0.0f) << "hidden once parked";
}

} // namespace

// The history and rules panels open over the table: their backgrounds are opaque and hold all
// they show, so no number of the table shows through their lines.
TEST_F(UPBoardTest, PanelsShowTheirLinesOnOpaqueBackgrounds)
{
    // Ten lines fill the panel to its limit, the case with the most to hold.
    delegate->getRoomInfo()->setHistoryCount(10);
    board->createHistory();
    room(100, 1000, 1000);
    for (Node* panel : {static_cast<Node*>(board->getHistoryPanel()), board->getRulesPanel()}) {
        ASSERT_NE(panel, nullptr);
        // Shown directly, since the buttons would switch one panel off for the other.
        panel->setVisible(true);
        auto* background = dynamic_cast<ui::Layout*>(findNode(panel, "Panel_bg"));
        ASSERT_NE(background, nullptr);
        // The cast makes a failure print a number instead of a character.
        EXPECT_EQ(static_cast<int>(background->getBackGroundColorOpacity()), 255);
        const Rect back = nodebounds::ownWorldRect(background);
        for (const nodebounds::Box& box : nodebounds::visibleBoxes(panel))
            EXPECT_TRUE(nodebounds::contains(back, box.rect)) << nodebounds::describe(box);
    }
}
