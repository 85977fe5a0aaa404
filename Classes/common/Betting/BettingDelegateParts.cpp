/*
 * Matches a bet amount to a chip by exact comparison.
 */
#include "common/Betting/BettingDelegateParts.h"

namespace betting {

int chipIndexOfAmount(const float (&chipValues)[kChipCount], double amount)
{
    // The chip values are floats; a double 0.1 would not equal the float 0.1f.
    float value = static_cast<float>(amount);
    for (int i = 0; i < kChipCount; ++i)
        if (chipValues[i] == value)
            return i;
    return -1;
}

} // namespace betting
