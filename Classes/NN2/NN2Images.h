#pragma once
#include "common/Betting/BettingProtocol.h"

// Hundred-player Niu Niu's chip images by chip index, the table-chip images of the standard
// values, and the hand-type badges by hand type 0 to 10 (0 names no image).
extern const char* const NN2_CHIP_BUTTON_IMAGES[betting::kChipCount];
extern const char* const NN2_CHIP_IMAGES[betting::kChipCount];
extern const char* const NN2_CHIP_VALUE_IMAGES[betting::kChipCount];
extern const char* const NN2_NIU_IMAGES[betting::kNiuniu2MaxHandType + 1];

// The badge of a hand type; empty for type 0 and for a type the table does not hold.
const char* niuTypeImageName(int type);
