#pragma once
#include "BJL/BJLProtocol.h"

#include <vector>

// The chips lying on a betting table, per area and chip index, with the sum of their values per
// area; shared by both games' scenes.  The scenes lay a sprite for every chip this adds.
class TableChips {
public:
    struct Chip {
        int area;
        int chip;
    };

    explicit TableChips(int areas);

    int areas() const { return areaCount; }
    void clear();
    int shown(int area, int chip) const;
    float total(int area) const;
    // Counts one chip of `value` on the area; false for an area or chip index out of range.
    bool add(int area, int chip, float value);

    // The chips that bring the table up to `counts` (per area, six counts) all at once.
    std::vector<Chip> missing(const int (*counts)[betting::kChipCount]) const;
    // One sync step: per area at most one chip of each index, index 0 first, then 5 down to 1.
    std::vector<Chip> syncStep(const int (*counts)[betting::kChipCount]) const;
    // A snapshot's chips laid layer by layer: per area one chip of each index still counted.
    static std::vector<Chip> snapshotLayers(const int (*counts)[betting::kChipCount], int areas);

private:
    int areaCount;
    std::vector<int> counts; // areas x 6
    std::vector<float> totals;
};
