/*
 * Turns a history text or single results into beads on a fixed grid and keeps running counters for
 * the statistics. placeBead does the work: it decodes one entry, updates the counters and picks
 * the cell, opening a new column when the result type changes or the column is full. Once the last
 * column is in use, openColumn shifts the grid left instead of advancing. setHistory resets first,
 * so its counters start from zero, while further placeBead calls continue from the current cell.
 */
#include "BJL/BJLRoadMapGrid.h"

#include "common/Betting/BettingProtocol.h"

void BJLRoadMapGrid::reset()
{
    for (auto& columnBeads : grid)
        for (Bead& bead : columnBeads)
            bead = Bead();
    // Row -1 means that no bead is placed yet; the first placeBead raises it to 0, so the first
    // bead lands in the top left cell.
    row = -1;
    column = 0;
    lastType = -1;
    wins[0] = wins[1] = wins[2] = 0;
    total = 0;
    bankerNaturals = playerNaturals = bankerPairs = playerPairs = 0;
}

void BJLRoadMapGrid::setHistory(const std::string& history)
{
    reset();
    // Testing i + 1 keeps an empty text out of the loop and skips a lone last character.
    for (size_t i = 0; i + 1 < history.size(); i += 2)
        placeBead(history[i], history[i + 1] - '0');
}

bool BJLRoadMapGrid::placeBead(char letter, int digit)
{
    Bead bead;
    bead.present = true;
    ++total;
    betting::BaccaratOutcome outcome;
    // An unreadable letter still takes a cell and counts in the total, but adds no win, and its
    // default type 1 puts it in line with player results.
    if (betting::decodeBaccaratLetter(letter, outcome)) {
        bead.known = true;
        bead.type = outcome.winner;
        bead.playerPair = outcome.playerPair;
        bead.bankerPair = outcome.bankerPair;
        ++wins[bead.type];
        if (outcome.playerPair)
            ++playerPairs;
        if (outcome.bankerPair)
            ++bankerPairs;
    }
    // The digit works as two flags: 1 is a player natural, 2 a banker natural, 3 both. Other
    // digits count nothing.
    if (digit == 1 || digit == 3)
        ++playerNaturals;
    if (digit == 2 || digit == 3)
        ++bankerNaturals;

    bool shifted = false;
    int type = bead.type;
    if (lastType == -1)
        lastType = type;
    // Seven banker results in a row on an empty grid fill rows 0 to 5 of column 0; the seventh
    // makes row 6, which wraps to row 0 of column 1.
    if (type == lastType) {
        ++row;
        if (row > kRows - 1) {
            row = 0;
            // Must be read before openColumn, because column has the same value after a shift as
            // before it.
            shifted = column == kColumns - 1;
            openColumn();
        }
    } else {
        lastType = type;
        shifted = column == kColumns - 1;
        openColumn();
        row = 0;
    }
    grid[column][row] = bead;
    return !shifted;
}

void BJLRoadMapGrid::openColumn()
{
    if (column == kColumns - 1)
        shiftColumns();
    else
        ++column;
}

void BJLRoadMapGrid::shiftColumns()
{
    // The wins and pairs of the dropped column are taken back before its beads are overwritten.
    for (Bead& bead : grid[0]) {
        if (!bead.present)
            continue;
        if (bead.bankerPair)
            --bankerPairs;
        if (bead.playerPair)
            --playerPairs;
        if (bead.known)
            --wins[bead.type];
    }
    // Copying from left to right moves each column before it is overwritten itself.
    for (int c = 1; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            grid[c - 1][r] = grid[c][r];
    for (Bead& bead : grid[kColumns - 1])
        bead = Bead();
}

BJLRoadMapGrid::Statistics BJLRoadMapGrid::statistics() const
{
    Statistics s;
    if (total > 0) {
        // Multiplying before the integer division keeps the percentage: 1 win in 3 rounds gives
        // 100 / 3 = 33. Fractions are cut, so the three values may add up to less than 100.
        s.bankerPercent = static_cast<float>(wins[betting::WINNER_BANKER] * 100 / total);
        s.playerPercent = static_cast<float>(wins[betting::WINNER_PLAYER] * 100 / total);
        s.tiePercent = static_cast<float>(wins[betting::WINNER_TIE] * 100 / total);
    }
    s.bankerNaturals = static_cast<int>(bankerNaturals);
    s.playerNaturals = static_cast<int>(playerNaturals);
    s.bankerPairs = static_cast<int>(bankerPairs);
    s.playerPairs = static_cast<int>(playerPairs);
    return s;
}
