/*
 * Tallies chips per betting area and works out which ones are needed to reach the counts a caller
 * passes in. Counts sit in one flat array, indexed by area times kChipCount plus chip. The methods
 * that build chip lists change nothing, so the tally moves only when add is called, and sprite
 * slots are tallied separately through takeSpriteSlots.
 */
#include "common/Betting/TableChips.h"

#include "common/ServerValues.h"

#include <algorithm>

using betting::kChipCount;

TableChips::TableChips(int areas)
    : areaCount(areas), counts(static_cast<size_t>(areas) * kChipCount, 0), totals(static_cast<size_t>(areas), 0.0f),
      spriteCounts(static_cast<size_t>(areas), 0)
{
}

void TableChips::clear()
{
    // Zeroes in place without resizing, so the index checks against areaCount stay valid.
    std::fill(counts.begin(), counts.end(), 0);
    std::fill(totals.begin(), totals.end(), 0.0f);
    std::fill(spriteCounts.begin(), spriteCounts.end(), 0);
}

int TableChips::shown(int area, int chip) const
{
    if (area < 0 || area >= areaCount || chip < 0 || chip >= kChipCount)
        return 0;
    return counts[static_cast<size_t>(area * kChipCount + chip)];
}

float TableChips::total(int area) const
{
    return area >= 0 && area < areaCount ? totals[static_cast<size_t>(area)] : 0.0f;
}

bool TableChips::add(int area, int chip, float value, int count)
{
    // Checked before any indexing; a count of 0 passes and returns true.
    if (area < 0 || area >= areaCount || chip < 0 || chip >= kChipCount || count < 0)
        return false;
    int& counted = counts[static_cast<size_t>(area * kChipCount + chip)];
    counted = saturatingAdd(counted, count);
    totals[static_cast<size_t>(area)] += value * static_cast<float>(count);
    return true;
}

int TableChips::takeSpriteSlots(int area, int count)
{
    if (area < 0 || area >= areaCount || count <= 0)
        return 0;
    int& laid = spriteCounts[static_cast<size_t>(area)];
    // With 55 sprites laid, a request for 10 gets 5, and later requests get 0 until clear().
    const int slots = std::min(count, kMostSpritesPerArea - laid);
    laid += std::max(slots, 0);
    return std::max(slots, 0);
}

int TableChips::sprites(int area) const
{
    return area >= 0 && area < areaCount ? spriteCounts[static_cast<size_t>(area)] : 0;
}

// The caller's array must hold at least areaCount rows, as its length cannot be checked here;
// missing and syncStep need the same.
bool TableChips::countsExactly(const int (*roomCounts)[kChipCount]) const
{
    for (int area = 0; area < areaCount; ++area)
        for (int chip = 0; chip < kChipCount; ++chip)
            if (roomCounts[area][chip] != shown(area, chip))
                return false;
    return true;
}

std::vector<TableChips::Chip> TableChips::missing(const int (*roomCounts)[kChipCount]) const
{
    std::vector<Chip> chips;
    // Indexes where the table already holds more than the room are passed over, so the list can be
    // empty while countsExactly is false.
    for (int area = 0; area < areaCount; ++area)
        for (int chip = 0; chip < kChipCount; ++chip)
            if (roomCounts[area][chip] > shown(area, chip))
                chips.push_back({area, chip, roomCounts[area][chip] - shown(area, chip)});
    return chips;
}

std::vector<TableChips::Chip> TableChips::syncStep(const int (*roomCounts)[kChipCount]) const
{
    static const int order[kChipCount] = {0, 5, 4, 3, 2, 1};
    std::vector<Chip> chips;
    // Each entry stands for one chip, so an index that is 3 short needs three steps, with the
    // chips added to the table between them.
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
        // The tallest stack in the area sets the number of layers: counts of 3 and 1 for indexes 0
        // and 1 give the chips 0, 1, 0, 0.
        const int layers = *std::max_element(roomCounts[area], roomCounts[area] + kChipCount);
        const int drawn = std::min(layers, kMostSpritesPerArea);
        for (int layer = 0; layer < drawn; ++layer)
            for (int chip = 0; chip < kChipCount; ++chip)
                if (layer < roomCounts[area][chip])
                    chips.push_back({area, chip});
        // A count of 70 yields 60 single entries above and one entry of 10 here, so the entries
        // still sum to the full count.
        for (int chip = 0; chip < kChipCount; ++chip)
            if (roomCounts[area][chip] > drawn)
                chips.push_back({area, chip, roomCounts[area][chip] - drawn});
    }
    return chips;
}
