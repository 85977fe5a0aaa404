#pragma once
// The Animal history strip: 14 results in three rows (beasts, birds, sharks).
#include "common/Wheel/WheelHistory.h"

namespace Animal {

enum AnimalHistoryRow { ROW_BEASTS = 0, ROW_BIRDS = 1, ROW_SHARKS = 2 };

const wheel::HistoryStyle& animalHistoryStyle();
wheel::HistoryPanel* createAnimalHistory();

} // namespace Animal
