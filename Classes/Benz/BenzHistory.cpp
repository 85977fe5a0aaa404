#include "Benz/BenzHistory.h"

#include "Benz/BenzTrack.h"

namespace Benz {

namespace {
// Values 1 to 8 out of 125.
const int kDrawWeights[8] = {25, 25, 25, 25, 3, 4, 6, 12};

// Every value takes a column; only 1 to 8 have a picture in it.
int rowOf(int value) { return value >= 5 && value <= 8 ? ROW_LARGE : ROW_SMALL; }

const wheel::HistoryStyle kStyle = {13, 26, kDrawWeights, 8, 2, rowOf, historyImage, false};
} // namespace

const wheel::HistoryStyle& benzHistoryStyle() { return kStyle; }

wheel::HistoryPanel* createBenzHistory()
{
    return wheel::HistoryPanel::create(kStyle, "BenzHistory.csb", {"ListView_big", "ListView_small"});
}

} // namespace Benz
