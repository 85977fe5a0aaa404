// The line evaluator: the listed grids as one table, and properties over many random grids.
#include "Shuihu/ShuihuLineEvaluator.h"
#include "Shuihu/ShuihuTables.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

using namespace shuihu;

namespace {

// The evaluator has no lines, odds or icon sets until they are loaded, so each test starts from
// this helper. It returns by value, so tests share no results.
ShuihuLineEvaluator loadedEvaluator()
{
    ShuihuLineEvaluator evaluator;
    evaluator.loadLines(SHUIHU_LINES);
    evaluator.loadPrizeTables(SHUIHU_LINE_ODDS, SHUIHU_FULL_SCREEN_PRIZES, SHUIHU_SPECIAL_MULTIPLES);
    evaluator.loadSpecialSets(SHUIHU_ARMS_ICONS, SHUIHU_MEN_ICONS, kWildIcon);
    return evaluator;
}

// Fills the cells row by row, 0 to 4 being the top row. It does not evaluate: results stay those
// of the previous grid until evaluate() is called.
void setGrid(ShuihuLineEvaluator& evaluator, const std::array<int, 15>& grid)
{
    for (int cell = 0; cell < 15; ++cell)
        evaluator.setCell(cell, grid[static_cast<size_t>(cell)]);
}

// A grid that wins nothing outside line 1 (the middle row, cells 5 to 9): the top and bottom rows
// alternate icons so no other line holds three alike from either end.
std::array<int, 15> middleRow(std::array<int, 5> row)
{
    std::array<int, 15> grid = {7, 8, 7, 8, 7, 0, 0, 0, 0, 0, 8, 7, 8, 7, 8};
    for (int i = 0; i < 5; ++i)
        grid[static_cast<size_t>(5 + i)] = row[static_cast<size_t>(i)];
    return grid;
}

// One grid with the results it must give. The prize type is 1 for a full screen, 2 for all men, 3
// for all arms and 0 for none; direction 0 counts from the left end, 1 from the right.
struct Case {
    const char* what;
    std::array<int, 15> grid;
    int prizeType;
    bool mali;
    // A line gives its longest run of wilds minus 2, from three wilds on. Fifteen wilds make nine
    // lines of five, 9 * (5 - 2) = 27.
    int maliGames;
    int lines;          // lines found
    int firstLine;      // line number of the first line found (0: none)
    int firstDirection;
    int firstCount;
    int firstIcon;
};

} // namespace

TEST(ShuihuLineEvaluatorTest, ListedGrids)
{
    const int W = kWildIcon;
    // Wilds at the start of a run take the first real icon after them: W W W 1 2 is four of icon
    // 1, and its three wilds also give one bonus game. W 2 W 3 W holds three from either end, and
    // the left one is kept. A wild can belong to both runs, as in 1 1 W 2 2.
    const Case cases[] = {
        {"fifteen wilds", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, true, 27, 9, 1, 0, 5, 0},
        {"fifteen of icon 8", {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 1, false, 0, 9, 1, 0, 5, 8},
        {"all men, with lines", {4, 5, 6, 4, 5, 4, 4, 4, 5, 6, 6, 5, 6, 4, 5}, 2, false, 0, 1, 1, 0, 3, 4},
        {"all arms, no lines", {1, 2, 1, 2, 1, 3, 3, 2, 1, 1, 2, 1, 2, 1, 2}, 3, false, 0, 0, 0, 0, 0, 0},
        {"W W W 1 2", middleRow({W, W, W, 1, 2}), 0, true, 1, 1, 1, 0, 4, 1},
        {"1 1 W 2 2: a tie goes left", middleRow({1, 1, W, 2, 2}), 0, false, 0, 1, 1, 0, 3, 1},
        {"1 2 W 3 3: right run", middleRow({1, 2, W, 3, 3}), 0, false, 0, 1, 1, 1, 3, 3},
        {"1 W 1 W 1", middleRow({1, W, 1, W, 1}), 0, false, 0, 1, 1, 0, 5, 1},
        {"W 2 W W W", middleRow({W, 2, W, W, W}), 0, true, 1, 1, 1, 0, 5, 2},
        {"2 W W W 3", middleRow({2, W, W, W, 3}), 0, true, 1, 1, 1, 0, 4, 2},
        {"W 2 W 3 W", middleRow({W, 2, W, 3, W}), 0, false, 0, 1, 1, 0, 3, 2},
        {"the idle grid", {2, 8, 8, 7, 1, 2, 6, 5, 5, 1, 8, 1, 5, 7, 3}, 0, false, 0, 0, 0, 0, 0, 0},
        {"icons out of range read as wild", {9, -1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, true, 27, 9, 1, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShuihuLineEvaluator evaluator = loadedEvaluator();
        setGrid(evaluator, c.grid);
        evaluator.evaluate();
        EXPECT_EQ(evaluator.getPrizeType(), c.prizeType);
        EXPECT_EQ(evaluator.hasMali(), c.mali);
        EXPECT_EQ(evaluator.getMaliGames(), c.maliGames);
        // Must be an ASSERT, as front() below needs a list that is not empty.
        ASSERT_EQ(static_cast<int>(evaluator.getLines().size()), c.lines);
        if (c.lines > 0) {
            const SlotLine& first = evaluator.getLines().front();
            EXPECT_EQ(first.line, c.firstLine);
            EXPECT_EQ(first.direction, c.firstDirection);
            EXPECT_EQ(first.count, c.firstCount);
            EXPECT_EQ(first.icon, c.firstIcon);
        }
        // The total is above 0 exactly when there is a screen prize or a line: the all-arms grid
        // pays without any line.
        EXPECT_EQ(evaluator.getPrizeTotal() > 0, c.prizeType != 0 || c.lines > 0);
    }
}

TEST(ShuihuLineEvaluatorTest, FullScreenListsTheNineLinesInOrder)
{
    ShuihuLineEvaluator evaluator = loadedEvaluator();
    setGrid(evaluator, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    evaluator.evaluate();
    for (int i = 0; i < 9; ++i) {
        const SlotLine& line = evaluator.getLines()[static_cast<size_t>(i)];
        // Line numbers start at 1, the rows of SHUIHU_LINES at 0.
        EXPECT_EQ(line.line, i + 1);
        EXPECT_EQ(line.count, 5);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(line.cells[c], SHUIHU_LINES[i][c]);
    }
    EXPECT_EQ(evaluator.getPrizeTotal(), 2500);
}

TEST(ShuihuLineEvaluatorTest, PrintsTheFoundLines)
{
    // Line 2 (the top row) wins with four icons from the right.
    ShuihuLineEvaluator evaluator = loadedEvaluator();
    // From the left the top row stops after the single 1; from the right it holds four 5s. The
    // other two rows alternate 7 and 8.
    setGrid(evaluator, {1, 5, 5, 5, 5, 7, 8, 7, 8, 7, 8, 7, 8, 7, 8});
    testing::internal::CaptureStdout();
    evaluator.evaluate();
    // The whole output is compared, so a second line found in this grid would fail the test as
    // well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Line:2,direction:1,level:4\n");
}

TEST(ShuihuLineEvaluatorTest, PropertiesOverRandomGrids)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> icon(0, 8);
    std::uniform_int_distribution<int> fewIcons(0, 2); // many winning lines
    ShuihuLineEvaluator evaluator = loadedEvaluator();
    for (int round = 0; round < 20000; ++round) {
        std::array<int, 15> grid{};
        // Odd rounds draw from all nine icons. Even rounds use three: 0, 3 and 6 when the round
        // divides by 4, otherwise 0, 1 and 2, so wilds are frequent and long runs turn up often.
        for (int& cell : grid)
            cell = round % 2 ? icon(random) : fewIcons(random) * (round % 4 == 0 ? 3 : 1);
        setGrid(evaluator, grid);
        evaluator.evaluate();
        bool full = true;
        bool men = true;
        bool arms = true;
        for (int cell : grid) {
            // The screen prizes are worked out again from the raw cells. A wild counts as itself
            // here: it breaks a full screen of another icon and belongs to neither the men (4 to
            // 6) nor the arms (1 to 3).
            full = full && cell == grid[0];
            men = men && cell >= 4 && cell <= 6;
            arms = arms && cell >= 1 && cell <= 3;
        }
        // Full screen is tested first because a grid of one man or arms icon meets two conditions,
        // and type 1 wins.
        if (full) {
            EXPECT_EQ(evaluator.getPrizeType(), 1);
            EXPECT_EQ(evaluator.getLines().size(), 9u);
            continue;
        }
        EXPECT_EQ(evaluator.getPrizeType(), men ? 2 : arms ? 3 : 0);
        int maliGames = 0;
        for (const SlotLine& line : evaluator.getLines()) {
            ASSERT_GE(line.count, 3);
            ASSERT_LE(line.count, 5);
            for (int i = 0; i < line.count; ++i) {
                // cells runs from left to right for both directions, so a run from the right is
                // read backwards from column 4.
                const int column = line.direction == 0 ? i : 4 - i;
                const int value = grid[static_cast<size_t>(line.cells[column])];
                ASSERT_TRUE(value == line.icon || value == kWildIcon) << "line " << line.line;
            }
            // The run stops at its first foreign icon.
            if (line.count < 5) {
                // The first cell past the run: for three from the right that is column 4 - 3 = 1.
                const int column = line.direction == 0 ? line.count : 4 - line.count;
                const int value = grid[static_cast<size_t>(line.cells[column])];
                EXPECT_TRUE(value != line.icon && value != kWildIcon);
            }
            int run = 0;
            int longest = 0;
            for (int cell : line.cells) {
                // The wild run may lie anywhere on the line, so all five cells are scanned, not
                // just the counted ones. In 2 W W W 3 the longest run is 3 and gives one game.
                run = grid[static_cast<size_t>(cell)] == kWildIcon ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            maliGames += longest >= 3 ? longest - 2 : 0;
        }
        EXPECT_EQ(evaluator.getMaliGames(), maliGames);
        EXPECT_EQ(evaluator.hasMali(), maliGames > 0);
    }
}

TEST(ShuihuLineEvaluatorTest, AnEvaluationResetsThePreviousOne)
{
    ShuihuLineEvaluator evaluator = loadedEvaluator();
    // Fifteen wilds set the prize type, the bonus, the lines and the total at once, so whatever
    // the second evaluation fails to clear shows up below.
    setGrid(evaluator, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    evaluator.evaluate();
    setGrid(evaluator, {2, 8, 8, 7, 1, 2, 6, 5, 5, 1, 8, 1, 5, 7, 3});
    evaluator.evaluate();
    EXPECT_EQ(evaluator.getPrizeType(), 0);
    EXPECT_FALSE(evaluator.hasMali());
    EXPECT_EQ(evaluator.getMaliGames(), 0);
    EXPECT_TRUE(evaluator.getLines().empty());
    EXPECT_EQ(evaluator.getPrizeTotal(), 0);
}

TEST(ShuihuLineEvaluatorTest, IdleGridsWinNothing)
{
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::srand(seed);
        ShuihuLineEvaluator evaluator = loadedEvaluator();
        // No evaluate() call follows: the results read are those makeIdleGrid leaves on a freshly
        // loaded evaluator.
        evaluator.makeIdleGrid();
        EXPECT_EQ(evaluator.getPrizeTotal(), 0);
        EXPECT_TRUE(evaluator.getLines().empty());
        EXPECT_EQ(evaluator.getPrizeType(), 0);
    }
}
