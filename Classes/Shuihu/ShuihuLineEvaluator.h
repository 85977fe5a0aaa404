#pragma once
#include <vector>

// One winning line of a grid: ten integers.
struct SlotLine {
    int cells[5];  // the line's cells from left to right
    int win;       // prize value; the client does not use it
    int count;     // the run length, 3 to 5
    int line;      // the line number, 1 to 9
    int direction; // 0: the run starts at the left end; 1: at the right end
    int icon;      // the run's icon; 0 when the whole line is wild
};

// Reads a 3 x 5 slot grid (cells row-major, row 0 at the top): a full screen of one icon, a
// screen of men or of arms, the winning runs on the nine lines and the bonus games that runs of the
// wild icon earn.  The server decides every win; this only tells the screens what to show.
class ShuihuLineEvaluator {
public:
    enum PrizeType { kNoPrize = 0, kFullScreen = 1, kAllMen = 2, kAllArms = 3 };
    static constexpr int kCells = 15;
    static constexpr int kLines = 9;
    static constexpr int kIconKinds = 9;

    ShuihuLineEvaluator();

    void loadLines(const int lines[kLines][5]);
    void loadPrizeTables(const int odds[kIconKinds][5], const int fullScreen[kIconKinds], const int special[2]);
    // Each set is three icons, used as the range from its first to its last.
    void loadSpecialSets(const int* arms, const int* men, int wild);

    // Icons outside 0 to 8 are logged and stored as 0.
    void setCell(int cell, int icon);
    int getCell(int cell) const;

    void evaluate();
    // Fills the grid with one that wins nothing, and leaves its evaluation in place.
    void makeIdleGrid();

    int getPrizeType() const { return prizeType; }
    bool hasMali() const { return maliFound; }
    int getMaliGames() const { return maliGames; }
    int getPrizeTotal() const { return prizeTotal; }
    const std::vector<SlotLine>& getLines() const { return linesFound; }
    const SlotLine& getLineCells(int lineIndex) const { return lineTable[lineIndex]; }

private:
    bool isFullScreen() const;
    bool allWithin(const int* set) const;
    void scanLine(const SlotLine& line);
    void countMali();
    void printLines() const;

    bool maliFound = false;
    int maliGames = 0;
    int fullScreenPrizes[kIconKinds] = {};
    int specialMultiples[2] = {};
    const int* menSet = nullptr;
    const int* armsSet = nullptr;
    bool allMen = false;
    bool allArms = false;
    bool fullScreen = false;
    int prizeType = kNoPrize;
    int odds[kIconKinds][5] = {};
    int wildIcon = 0;
    int grid[kCells] = {};
    int prizeTotal = 0;
    int iconKinds = kIconKinds;
    std::vector<SlotLine> linesFound;
    SlotLine lineTable[kLines] = {};
};
