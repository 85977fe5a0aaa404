#pragma once
#include <string>

// The baccarat road map's content without its sprites: a grid of 30 columns by 6 rows of beads,
// one per round, a new column whenever the result type changes, and the statistics.
class BJLRoadMapGrid {
public:
    static constexpr int kColumns = 30;
    static constexpr int kRows = 6;

    struct Bead {
        bool present = false;
        int type = 1; // 0 banker, 1 player, 2 tie; a bead of an unknown letter stays 1
        bool known = false; // false: the letter named no result, the bead keeps the default image
        bool playerPair = false;
        bool bankerPair = false;
    };

    struct Statistics {
        float bankerPercent = 0;
        float playerPercent = 0;
        float tiePercent = 0;
        int bankerNaturals = 0;
        int playerNaturals = 0;
        int bankerPairs = 0;
        int playerPairs = 0;
    };

    BJLRoadMapGrid() { reset(); }

    void reset();
    // Rebuilds the grid from a history text of 2-character entries, oldest first.
    void setHistory(const std::string& history);
    // Adds one entry; returns false when the grid had to drop its first column.
    bool placeBead(char letter, int digit);

    const Bead& at(int column, int row) const { return grid[column][row]; }
    int getRow() const { return row; }
    int getColumn() const { return column; }
    int getTotal() const { return total; }
    int getWins(int type) const { return type >= 0 && type < 3 ? wins[type] : 0; }
    // Percentages as integer quotients of 100 x wins by all entries since the rebuild; all 0
    // while the map holds no entry.
    Statistics statistics() const;

private:
    void openColumn();
    void shiftColumns();

    Bead grid[kColumns][kRows];
    int row = -1;
    int column = 0;
    int lastType = -1;
    int wins[3] = {};
    int total = 0;
    float bankerNaturals = 0;
    float playerNaturals = 0;
    float bankerPairs = 0;
    float playerPairs = 0;
};
