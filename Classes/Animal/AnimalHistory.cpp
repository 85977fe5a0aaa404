#include "Animal/AnimalHistory.h"

#include "Animal/AnimalTables.h"

namespace Animal {

namespace {
// Values 1 to 9 out of 125.
const int kDrawWeights[9] = {25, 10, 15, 10, 20, 15, 15, 10, 5};

int rowOf(int value)
{
    if (value >= 10)
        return -1; // all birds, all beasts, skull and bomb take no column
    if (value <= 4)
        return ROW_BIRDS; // 0 and below take a column of empty cells
    return value <= 8 ? ROW_BEASTS : ROW_SHARKS;
}

const wheel::HistoryStyle kStyle = {14, 28, kDrawWeights, 9, 3, rowOf, historyImage, true};
} // namespace

const wheel::HistoryStyle& animalHistoryStyle() { return kStyle; }

wheel::HistoryPanel* createAnimalHistory()
{
    return wheel::HistoryPanel::create(kStyle, "AnimalHistory.csb", {"ListView_zoushou", "ListView_feiqin", "ListView_shayu"});
}

} // namespace Animal
