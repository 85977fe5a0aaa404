#pragma once
#include "common/Betting/BettingProtocol.h"

#include <vector>

// The chips lying on a betting table, per area and chip index, with the sum of their values per
// area; shared by both games' scenes.  The scenes lay a sprite for each chip this adds, up to
// kMostSpritesPerArea an area: a server may count any number of chips, and past that a heap of
// chips shows nothing more than the area's total does.
class TableChips {
public:
    static constexpr int kMostSpritesPerArea = 60;

    struct Chip {
        int area;
        int chip;
        int count = 1; // chips of this index the entry stands for
    };

    explicit TableChips(int areas);

    int areas() const { return areaCount; }
    void clear();
    int shown(int area, int chip) const;
    float total(int area) const;
    // Counts `count` chips of `value` on the area; false for an area or chip index out of range.
    bool add(int area, int chip, float value, int count = 1);
    // How many of `count` new chips on the area get a sprite; those are then counted as laid.
    int takeSpriteSlots(int area, int count);
    int sprites(int area) const;

    // Whether the table counts exactly `counts` (per area, six counts).
    bool countsExactly(const int (*roomCounts)[betting::kChipCount]) const;
    // The chips that bring the table up to `counts` (per area, six counts) all at once, one
    // entry per area and chip index.
    std::vector<Chip> missing(const int (*counts)[betting::kChipCount]) const;
    // One sync step: per area at most one chip of each index, index 0 first, then 5 down to 1.
    std::vector<Chip> syncStep(const int (*counts)[betting::kChipCount]) const;
    // A snapshot's chips laid layer by layer: per area one chip of each index still counted, for
    // as many layers as an area has sprites; then one entry per index for the chips left.
    static std::vector<Chip> snapshotLayers(const int (*counts)[betting::kChipCount], int areas);

private:
    int areaCount;
    std::vector<int> counts; // areas x 6
    std::vector<float> totals;
    std::vector<int> spriteCounts;
};
