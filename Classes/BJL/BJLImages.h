#pragma once
#include "BJL/BJLProtocol.h"

// Baccarat's chip images by chip index, and the table-chip images of the standard values.
extern const char* const BJL_CHIP_BUTTON_IMAGES[betting::kChipCount];
extern const char* const BJL_CHIP_IMAGES[betting::kChipCount];
extern const char* const BJL_CHIP_VALUE_IMAGES[betting::kChipCount];

namespace betting {
// The standard chip values the value images belong to: 1, 5, 10, 50, 100 and 500.
extern const float kStandardChipValues[kChipCount];
// The index of a value among the standard values, or -1.
int standardChipIndex(float value);
} // namespace betting
