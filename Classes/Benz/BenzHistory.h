#pragma once
// The Benz history strip: 13 results in two rows (large emblems 5 to 8, small ones the rest).
#include "common/Wheel/WheelHistory.h"

namespace Benz {

enum BenzHistoryRow { ROW_LARGE = 0, ROW_SMALL = 1 };

const wheel::HistoryStyle& benzHistoryStyle();
wheel::HistoryPanel* createBenzHistory();

} // namespace Benz
