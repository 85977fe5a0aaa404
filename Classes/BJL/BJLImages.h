#pragma once
#include "common/Betting/BettingProtocol.h"

// Baccarat's chip images by chip index.
extern const char* const BJL_CHIP_BUTTON_IMAGES[betting::kChipCount];
extern const char* const BJL_CHIP_IMAGES[betting::kChipCount];
extern const char* const BJL_CHIP_VALUE_IMAGES[betting::kChipCount];
