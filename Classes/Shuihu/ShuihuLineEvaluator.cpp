/*
 * Works out from a grid of fifteen icons which wins the screens should show. The line, prize and
 * special-set tables are loaded first, then the cells are set, and evaluate replaces the previous
 * results with new ones. It tests for a full screen, which ends the work early, then for the men
 * and arms ranges, then scans each line and counts bonus games from the lines found. Setting a
 * cell does not refresh the results, so evaluate has to follow.
 */
#include "Shuihu/ShuihuLineEvaluator.h"

#include "Shuihu/ShuihuTables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Any positive total marks a grid with line prizes; the client never shows the value.
constexpr int kLinePrizeMark = 123;
// evaluate returns before countMali for a full screen, so the total is fixed here. It equals what
// the count would give: nine lines of five wilds at 5 - 2 = 3 games each.
constexpr int kWildFullScreenGames = 27;
constexpr int kNone = -1;
} // namespace

ShuihuLineEvaluator::ShuihuLineEvaluator() { linesFound.reserve(kLines); }

// The numbers are used unchecked as indices into grid, so each must be 0 to 14.
void ShuihuLineEvaluator::loadLines(const int lines[kLines][5])
{
    for (int i = 0; i < kLines; ++i) {
        lineTable[i] = SlotLine{};
        std::memcpy(lineTable[i].cells, lines[i], sizeof lineTable[i].cells);
        lineTable[i].line = i + 1;
    }
}

void ShuihuLineEvaluator::loadPrizeTables(const int oddsTable[kIconKinds][5], const int fullScreen[kIconKinds],
                                          const int special[2])
{
    std::memcpy(odds, oddsTable, sizeof odds);
    std::memcpy(fullScreenPrizes, fullScreen, sizeof fullScreenPrizes);
    std::memcpy(specialMultiples, special, sizeof specialMultiples);
}

// Only the pointers are kept, so both arrays must outlive their use here. A null set never
// matches.
void ShuihuLineEvaluator::loadSpecialSets(const int* arms, const int* men, int wild)
{
    armsSet = arms;
    menSet = men;
    wildIcon = wild;
}

void ShuihuLineEvaluator::setCell(int cell, int icon)
{
    if (cell >= 0 && cell < kCells)
        grid[cell] = shuihu::checkedIcon(icon, "grid");
}

int ShuihuLineEvaluator::getCell(int cell) const { return cell >= 0 && cell < kCells ? grid[cell] : 0; }

// The wild icon does not stand in for others here: fourteen equal icons and one wild are no full
// screen.
bool ShuihuLineEvaluator::isFullScreen() const
{
    for (int cell = 1; cell < kCells; ++cell)
        if (grid[cell] != grid[0])
            return false;
    return true;
}

// Only the first and last entries are read, as an inclusive range; a wild icon outside it fails
// the test.
bool ShuihuLineEvaluator::allWithin(const int* set) const
{
    if (!set)
        return false;
    for (int icon : grid)
        if (icon < set[0] || icon > set[2])
            return false;
    return true;
}

// Counts the run from each end and keeps the longer, the left one on a tie. With W as wild, W W 3
// 3 5 gives 4 from the left and 1 from the right; 2 W W W 4 gives 4 from both, so the left run of
// icon 2 is kept.
void ShuihuLineEvaluator::scanLine(const SlotLine& line)
{
    int icons[5];
    for (int i = 0; i < 5; ++i)
        icons[i] = grid[line.cells[i]];
    auto runFrom = [&](int start, int step, int& icon) {
        // The run's icon is the first one that is not wild. On a line of five wilds it stays
        // kNone, and the count still reaches 5.
        icon = kNone;
        for (int i = start; i >= 0 && i < 5; i += step)
            if (icons[i] != wildIcon) {
                icon = icons[i];
                break;
            }
        int count = 0;
        for (int i = start; i >= 0 && i < 5; i += step) {
            if (icons[i] != icon && icons[i] != wildIcon)
                break;
            ++count;
        }
        return count;
    };
    int leftIcon = kNone;
    int rightIcon = kNone;
    int leftCount = runFrom(0, 1, leftIcon);
    int rightCount = runFrom(4, -1, rightIcon);
    SlotLine found = line;
    const bool left = leftCount >= rightCount;
    found.direction = left ? 0 : 1;
    found.count = left ? leftCount : rightCount;
    found.icon = left ? leftIcon : rightIcon;
    if (found.icon == kNone)
        found.icon = 0;
    if (found.count < 3)
        return;
    // The odds column is the count less one, so a run of 3 reads column 2.
    found.win = odds[found.icon][found.count - 1];
    linesFound.push_back(found);
    prizeTotal = kLinePrizeMark;
}

// Three wilds in a row leave at most two other cells, so such a line always has a run of 3 or more
// and is in linesFound. W W W 2 W has a longest stretch of 3 and adds 1 game; five wilds add 3.
void ShuihuLineEvaluator::countMali()
{
    maliGames = 0;
    for (const SlotLine& line : linesFound) {
        int longest = 0;
        int run = 0;
        for (int cell : line.cells) {
            run = grid[cell] == wildIcon ? run + 1 : 0;
            if (run > longest)
                longest = run;
        }
        if (longest >= 3) {
            maliGames += longest - 2;
            maliFound = true;
        }
    }
}

void ShuihuLineEvaluator::evaluate()
{
    prizeType = kNoPrize;
    maliFound = false;
    maliGames = 0;
    allMen = allArms = fullScreen = false;
    linesFound.clear();
    prizeTotal = 0;

    if (isFullScreen()) {
        fullScreen = true;
        const int icon = grid[0];
        for (const SlotLine& line : lineTable) {
            SlotLine found = line;
            found.count = 5;
            found.direction = 0;
            found.icon = icon;
            found.win = 0;
            linesFound.push_back(found);
        }
        prizeTotal = fullScreenPrizes[icon];
        prizeType = kFullScreen;
        if (icon == wildIcon) {
            maliFound = true;
            maliGames = kWildFullScreenGames;
        }
        return;
    }
    if (allWithin(menSet)) {
        allMen = true;
        prizeTotal = specialMultiples[0];
        prizeType = kAllMen;
    }
    if (allWithin(armsSet)) {
        allArms = true;
        prizeTotal = specialMultiples[1];
        prizeType = kAllArms;
    }
    // Lines are scanned for a men or arms screen too. A run found there overwrites prizeTotal but
    // leaves prizeType alone.
    for (const SlotLine& line : lineTable)
        scanLine(line);
    printLines();
    countMali();
}

// "Line:%d,direction:%d,level:%d\n" for each line found, written at once: the line number, the
// direction and the count are single digits.
void ShuihuLineEvaluator::printLines() const
{
    if (linesFound.empty())
        return;
    // One entry takes 27 characters, so nine need 243 of the 288 bytes. No terminator is written,
    // as fwrite gets the length.
    char text[kLines * 32];
    size_t length = 0;
    for (const SlotLine& line : linesFound) {
        static const char head[] = "Line:";
        static const char direction[] = ",direction:";
        static const char level[] = ",level:";
        std::memcpy(text + length, head, sizeof head - 1);
        length += sizeof head - 1;
        text[length++] = static_cast<char>('0' + line.line);
        std::memcpy(text + length, direction, sizeof direction - 1);
        length += sizeof direction - 1;
        text[length++] = static_cast<char>('0' + line.direction);
        std::memcpy(text + length, level, sizeof level - 1);
        length += sizeof level - 1;
        text[length++] = static_cast<char>('0' + line.count);
        text[length++] = '\n';
    }
    std::fwrite(text, 1, length, stdout);
}

void ShuihuLineEvaluator::makeIdleGrid()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (int& cell : grid)
            cell = std::rand() % iconKinds;
        evaluate();
        if (prizeTotal == 0)
            return;
    }
    // After five winning random grids the fixed grid is used, and evaluating it replaces the
    // results of the last attempt.
    std::memcpy(grid, shuihu::SHUIHU_IDLE_GRID, sizeof grid);
    evaluate();
}
