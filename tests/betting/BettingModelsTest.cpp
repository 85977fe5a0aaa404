/*
 * Checks the logic behind two betting games without a scene or a layout: the road map grid, the
 * paged history strips, the order and timing of dealt cards, the chips on a table and the spot
 * where a chip is placed. History text goes in through setHistory, and the tests read back
 * positions, pages and counts. The chip tests feed in counts by area and chip, then compare what
 * was laid with what is still missing. Each test builds its own objects, but the forced random
 * values are shared, so the placement test clears them again.
 */
#include "BJL/BJLDealPlan.h"
#include "NN2/NN2DealPlan.h"
#include "BJL/BJLRoadMapGrid.h"
#include "common/Betting/HistoryPages.h"
#include "common/Betting/TableChips.h"
#include "common/Betting/ChipPlacement.h"
#include "base/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cell {
    int column;
    int row;
};

// An empty history leaves the row at -1, so the cell names a bead only once one has been laid.
Cell lastBead(const BJLRoadMapGrid& grid)
{
    return {grid.getColumn(), grid.getRow()};
}

} // namespace

// A column holds six beads, so seven banker results end at column 1, row 0. A change of result, a
// tie included, opens a new column: "e0a0e0" ends at column 2. Percentages are cut to whole
// numbers (2 of 3 gives 66, 1 of 3 gives 33), which is why the floats can be compared exactly.
TEST(RoadMap, RunsFillColumnsAndCountTheirMarks)
{
    struct Case {
        const char* history;
        int column, row; // of the last bead
        float banker, player, tie;
        // The second character of an entry marks naturals: in "a1i3" the 1 adds one for the player
        // and the 3 one for both sides, giving 1 and 2. Pairs come from the letter: b, c and d are
        // all player wins, yet they add up to two pairs for either side.
        int bankerNaturals, playerNaturals, bankerPairs, playerPairs;
    } cases[] = {
        {"e0e0e0e0e0e0e0", 1, 0, 100, 0, 0, 0, 0, 0, 0},
        {"e0a0e0", 2, 0, 66, 33, 0, 0, 0, 0, 0},
        {"a1i3", 1, 0, 0, 50, 50, 1, 2, 0, 0},
        {"b0c0d0", 0, 2, 0, 100, 0, 0, 0, 2, 2},
        {"x0", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"a0e", 0, 0, 0, 100, 0, 0, 0, 0, 0}, // the odd last character is ignored
        {"", 0, -1, 0, 0, 0, 0, 0, 0, 0},     // no entries: 0 percent, no division by zero
    };
    for (const Case& c : cases) {
        BJLRoadMapGrid grid;
        grid.setHistory(c.history);
        Cell cell = lastBead(grid);
        EXPECT_EQ(cell.column, c.column) << c.history;
        EXPECT_EQ(cell.row, c.row) << c.history;
        auto s = grid.statistics();
        EXPECT_EQ(s.bankerPercent, c.banker) << c.history;
        EXPECT_EQ(s.playerPercent, c.player) << c.history;
        EXPECT_EQ(s.tiePercent, c.tie) << c.history;
        EXPECT_EQ(s.bankerNaturals, c.bankerNaturals) << c.history;
        EXPECT_EQ(s.playerNaturals, c.playerNaturals) << c.history;
        EXPECT_EQ(s.bankerPairs, c.bankerPairs) << c.history;
        EXPECT_EQ(s.playerPairs, c.playerPairs) << c.history;
    }
    // An unknown letter still takes a cell and reads as type 1, the number a player bead has. Only
    // the known flag tells them apart, and the "x0" case above shows that such a bead adds nothing
    // to the player's percentage.
    BJLRoadMapGrid unknown;
    unknown.setHistory("x0");
    EXPECT_TRUE(unknown.at(0, 0).present);
    EXPECT_FALSE(unknown.at(0, 0).known);
    EXPECT_EQ(unknown.at(0, 0).type, 1);
}

TEST(RoadMap, ThirtyFirstColumnShiftsTheGridLeft)
{
    // 31 alternating results need 31 columns: column 0 is dropped.
    std::string history;
    // Even steps add a player win with a player pair, odd steps a banker win, so there are 16
    // player and 15 banker results before the first one is dropped.
    for (int i = 0; i < 31; ++i)
        history += i % 2 == 0 ? "b0" : "e0";
    BJLRoadMapGrid grid;
    grid.setHistory(history);
    EXPECT_EQ(grid.getColumn(), 29);
    EXPECT_EQ(grid.getRow(), 0);
    EXPECT_EQ(grid.at(0, 0).type, 0);  // the old column 1 (a banker bead) moved to column 0
    EXPECT_EQ(grid.at(29, 0).type, 1); // the new bead
    EXPECT_EQ(grid.getTotal(), 31);
    auto s = grid.statistics();
    EXPECT_EQ(s.playerPairs, 15); // the dropped bead's pair no longer counts
    // 15 of 31 is 48.39, cut to 48. The dropped bead leaves the count above the line but stays in
    // the total, so the two percentages add up to 96 although there is no tie.
    EXPECT_EQ(s.playerPercent, 48.0f); // 15 player beads on the grid of 31 entries
    EXPECT_EQ(s.bankerPercent, 48.0f);
}

TEST(HistoryPages, PagesCountBackFromTheNewestEntry)
{
    std::string history;
    for (int i = 0; i < 25; ++i)
        history += "a0";
    BJLHistoryStrip strip;
    strip.setHistory(history);
    HistoryPages& pages = strip.pages;
    bool logged = false;
    // A page holds ten entries: 25 - 10 = 15, then 5, and then the start stops at 0 with a full
    // page still shown.
    EXPECT_EQ(pages.pageStart(), 15);
    EXPECT_TRUE(pages.previous(logged));
    EXPECT_EQ(pages.pageStart(), 5);
    EXPECT_TRUE(pages.previous(logged));
    EXPECT_EQ(pages.pageStart(), 0);
    EXPECT_EQ(pages.pageLength(), 10);
    EXPECT_FALSE(pages.previous(logged));
    EXPECT_FALSE(logged);
    // Going forward counts from the clamped start: 0, 10, and then 15 because 20 would leave the
    // page short. The starts differ from those met on the way back.
    EXPECT_TRUE(pages.next(logged));
    EXPECT_EQ(pages.pageStart(), 10);
    EXPECT_TRUE(pages.next(logged));
    EXPECT_EQ(pages.pageStart(), 15);
    EXPECT_FALSE(pages.next(logged));

    BJLHistoryStrip shortStrip;
    shortStrip.setHistory("a0e0i0a0e0i0a0");
    EXPECT_EQ(shortStrip.pages.pageStart(), 0);
    EXPECT_EQ(shortStrip.pages.pageLength(), 7);
    EXPECT_FALSE(shortStrip.pages.previous(logged));
    EXPECT_EQ(shortStrip.pages.pageLength(), 7);
}

TEST(HistoryPages, StripsDecodeResultsAndAppendToAnEmptyHistory)
{
    BJLHistoryStrip strip;
    // The pair with the unknown letter is left out, so four pairs give three entries. The road map
    // differs here, as it keeps a cell for such a pair.
    strip.setHistory("a0x0e1i2");
    EXPECT_EQ(strip.entries(), (std::vector<int>{1, 0, 2}));
    // A new result pushes out the oldest one, so the strip keeps its length of three. An empty
    // strip has nothing to push out and grows to one entry instead.
    strip.addResult(0);
    EXPECT_EQ(strip.entries(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(strip.count(0), 2);

    BJLHistoryStrip empty;
    empty.setHistory("");
    empty.addResult(2);
    EXPECT_EQ(empty.entries(), std::vector<int>{2});
    EXPECT_EQ(empty.pages.getLastShown(), 0);

    // This strip stores one character per entry, not a pair, so "35a0" is four entries and only
    // the "3" makes room.
    NN2HistoryStrip niuniu;
    niuniu.addResult('9');
    EXPECT_EQ(niuniu.text(), "9");
    niuniu.setHistory("35a0");
    niuniu.addResult('f');
    EXPECT_EQ(niuniu.text(), "5a0f");
}

TEST(DealPlan, BaccaratCardsFlyInOrderAndTakeTheirTime)
{
    struct Case {
        bool playerThird, bankerThird;
        // Numbers from 301 are the player's cards and those from 401 the banker's. Every card adds
        // 0.55 seconds: four take 2.2, six take 3.3.
        std::vector<int> order;
        float seconds;
    } cases[] = {
        {false, false, {301, 401, 302, 402}, 2.2f},
        {true, false, {301, 401, 302, 402, 303}, 2.75f},
        {false, true, {301, 401, 302, 402, 403}, 2.75f},
        {true, true, {301, 401, 302, 402, 303, 403}, 3.3f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bjldeal::dealOrder(c.playerThird, c.bankerThird), c.order);
        EXPECT_NEAR(bjldeal::dealDuration(c.playerThird, c.bankerThird), c.seconds, 1e-5);
    }
    // A step without a card is passed over: step 4 is the player's third card, so without it the
    // answer is 5, the banker's third. -1 means that no card is left.
    EXPECT_EQ(bjldeal::nextStep(4, false, true), 5);
    EXPECT_EQ(bjldeal::nextStep(5, true, false), -1);
    EXPECT_EQ(bjldeal::nextStep(6, true, true), -1);
}

TEST(DealPlan, NiuniuCardsLeaveHandFourFirst)
{
    // Cards go round by round, one to each of five hands from hand 4 down to hand 0, so index 5 is
    // hand 4 again with its second card.
    auto order = nn2deal::queueOrder();
    ASSERT_EQ(order.size(), 25u);
    EXPECT_EQ(order[0].hand, 4);
    EXPECT_EQ(order[0].card, 0);
    EXPECT_EQ(order[4].hand, 0);
    EXPECT_EQ(order[5].hand, 4);
    EXPECT_EQ(order[5].card, 1);
    // The times fit a card leaving every 0.12 seconds after the first at 0.02, as 0.02 + 24 * 0.12
    // = 2.9, with a flight of 0.1.
    EXPECT_NEAR(nn2deal::leaveTime(0), 0.02f, 1e-6);
    EXPECT_NEAR(nn2deal::landTime(0), 0.12f, 1e-6);
    EXPECT_NEAR(nn2deal::leaveTime(24), 2.9f, 1e-5);
    EXPECT_NEAR(nn2deal::landTime(24), 3.0f, 1e-5);
}

TEST(TableChips, SyncSnapshotAndResultLayChipsUpToTheRoomCounts)
{
    int counts[7][6] = {};
    counts[0][0] = 2;
    counts[0][5] = 1;
    counts[3][2] = 3;
    TableChips table(7);
    // A step proposes one chip for each kind that is short, whatever the shortage, and records
    // nothing. The loop below has to add the chips, which is why one and two are still missing
    // afterwards.
    auto step = table.syncStep(counts);
    ASSERT_EQ(step.size(), 3u);
    EXPECT_EQ(step[0].chip, 0);
    EXPECT_EQ(step[1].chip, 5);
    EXPECT_EQ(step[2].area, 3);
    for (auto chip : step)
        table.add(chip.area, chip.chip, 10);
    auto rest = table.missing(counts);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].area, 0);
    EXPECT_EQ(rest[0].count, 1);
    EXPECT_EQ(rest[1].area, 3);
    EXPECT_EQ(rest[1].count, 2);
    EXPECT_EQ(table.total(0), 20);

    auto layers = TableChips::snapshotLayers(counts, 7);
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_EQ(layers[0].chip, 0); // layer 0 of area 0: chips 0 and 5
    EXPECT_EQ(layers[1].chip, 5);
    EXPECT_EQ(layers[2].chip, 0); // layer 1: only chip 0 is left

    // Areas run from 0 to 6 and chips from 0 to 5; the first number past either range is refused.
    EXPECT_FALSE(table.add(7, 0, 1));
    EXPECT_FALSE(table.add(0, 6, 1));
    table.clear();
    EXPECT_EQ(table.missing(counts).size(), 3u);
    EXPECT_EQ(table.total(0), 0);
}

TEST(TableChips, AHeapOfAnySizeLaysAFewSpritesAndCountsEveryChip)
{
    int counts[7][6] = {};
    counts[2][1] = 2147483647;
    counts[2][4] = 99999;
    counts[5][0] = 3;
    auto layers = TableChips::snapshotLayers(counts, 7);
    // The bound allows each of the two kinds in area 2 a full share of sprites and one entry more,
    // plus the three single chips of area 5.
    EXPECT_LE(layers.size(), static_cast<size_t>(2 * TableChips::kMostSpritesPerArea + 2 + 3));

    TableChips table(7);
    int sprites = 0;
    for (const TableChips::Chip& chip : layers) {
        // An entry may stand for many chips, so its count must be passed on, or the shown totals
        // would fall short of the room's. The sprite slots are limited separately for each area.
        table.add(chip.area, chip.chip, 1, chip.count);
        sprites += table.takeSpriteSlots(chip.area, chip.count);
    }
    EXPECT_EQ(table.shown(2, 1), 2147483647);
    EXPECT_EQ(table.shown(2, 4), 99999);
    EXPECT_EQ(table.sprites(2), TableChips::kMostSpritesPerArea);
    EXPECT_EQ(table.sprites(5), 3);
    EXPECT_EQ(sprites, TableChips::kMostSpritesPerArea + 3);
    EXPECT_TRUE(table.missing(counts).empty());
    table.add(2, 1, 1, 5); // the count saturates
    EXPECT_EQ(table.shown(2, 1), 2147483647);
}

// An area whose name has its amounts right below and above it, and every draw on the name: the
// chip still finds the room left in the area and covers no label.
TEST(ChipPlacement, ADrawOnTheNameGivesWayToTheRoomLeftInTheArea)
{
    using cocos2d::Rect;
    struct Case {
        const char* what;
        // The chip is 44 wide and high. Above and below the amounts only 20 is left, and beside
        // the name 42, so it fits only left or right of the amounts. In the second case the left
        // side is 4 wide.
        Rect bounds;
    } cases[] = {
        {"room on both sides", Rect(0, 0, 300, 130)},
        {"room on the right only", Rect(96, 0, 204, 130)},
    };
    for (const Case& c : cases) {
        betting::ChipRoom room;
        room.bounds = c.bounds;
        room.labels = {Rect(133, 45, 34, 40), Rect(100, 20, 100, 24), Rect(100, 86, 100, 24)};
        room.centre = cocos2d::Vec2(150, 65);
        room.spread = cocos2d::Vec2(90, 25);
        for (int draw = 0; draw < 24; ++draw)
            cocos2d::forceRandomValue(0.0);
        const Rect extent(-22, -22, 44, 44);
        const cocos2d::Vec2 place = betting::chipPlace(room, extent);
        // Forced values left over would feed the draws of the next case or of a later test.
        cocos2d::clearForcedRandomValues();
        const Rect box(place + extent.origin, extent.size);
        for (const Rect& label : room.labels)
            EXPECT_FALSE(label.intersectsRect(box)) << c.what << ": chip at " << place.x << "," << place.y;
        // Two opposite corners inside an upright rectangle put the whole chip inside it.
        EXPECT_TRUE(c.bounds.containsPoint(box.origin) && c.bounds.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
            << c.what;
    }
}
