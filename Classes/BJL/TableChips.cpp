/*
 * Counts the chips lying on each area and works out which ones are still to be laid to match the
 * room's counts. The counts sit in one flat array of areas times kChipCount, with a separate value
 * sum per area. missing and syncStep only compare and return lists; the table changes when the
 * caller passes the chips to add, and without that the same chips come back next time.
 */
#include "BJL/TableChips.h"

#include <algorithm>

using betting::kChipCount;

// The area count must not be negative, as it is converted to an unsigned size.
TableChips::TableChips(int areas)
    : areaCount(areas), counts(static_cast<size_t>(areas) * kChipCount, 0), totals(static_cast<size_t>(areas), 0.0f)
{
}

void TableChips::clear()
{
    std::fill(counts.begin(), counts.end(), 0);
    std::fill(totals.begin(), totals.end(), 0.0f);
}

int TableChips::shown(int area, int chip) const
{
    if (area < 0 || area >= areaCount || chip < 0 || chip >= kChipCount)
        return 0;
    // Six slots per area in a row: area 2, chip 3 is at 2 * 6 + 3 = 15.
    return counts[static_cast<size_t>(area * kChipCount + chip)];
}

float TableChips::total(int area) const
{
    return area >= 0 && area < areaCount ? totals[static_cast<size_t>(area)] : 0.0f;
}

bool TableChips::add(int area, int chip, float value)
{
    if (area < 0 || area >= areaCount || chip < 0 || chip >= kChipCount)
        return false;
    ++counts[static_cast<size_t>(area * kChipCount + chip)];
    totals[static_cast<size_t>(area)] += value;
    return true;
}

std::vector<TableChips::Chip> TableChips::missing(const int (*roomCounts)[kChipCount]) const
{
    std::vector<Chip> chips;
    for (int area = 0; area < areaCount; ++area)
        for (int chip = 0; chip < kChipCount; ++chip)
            for (int n = shown(area, chip); n < roomCounts[area][chip]; ++n)
                chips.push_back({area, chip});
    return chips;
}

std::vector<TableChips::Chip> TableChips::syncStep(const int (*roomCounts)[kChipCount]) const
{
    static const int order[kChipCount] = {0, 5, 4, 3, 2, 1};
    std::vector<Chip> chips;
    for (int area = 0; area < areaCount; ++area)
        for (int chip : order)
            if (shown(area, chip) < roomCounts[area][chip])
                chips.push_back({area, chip});
    return chips;
}

std::vector<TableChips::Chip> TableChips::snapshotLayers(const int (*roomCounts)[kChipCount], int areas)
{
    std::vector<Chip> chips;
    for (int area = 0; area < areas; ++area) {
        // The tallest pile sets the number of passes. Counts 2, 0, 1, 0, 0, 0 give two layers:
        // chips 0 and 2 first, then chip 0 again.
        int layers = *std::max_element(roomCounts[area], roomCounts[area] + kChipCount);
        for (int layer = 0; layer < layers; ++layer)
            for (int chip = 0; chip < kChipCount; ++chip)
                if (layer < roomCounts[area][chip])
                    chips.push_back({area, chip});
    }
    return chips;
}
