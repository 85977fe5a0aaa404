/*
 * Clears one seat record; the constructor runs it too, after the fields' initial values.
 */
#include "DZ/DZPlayerInfo.h"

void DZPlayerInfo::reset()
{
    status = 0;
    state = 0;
    spareValue = 0;
    bet = 0;
    userId.clear();
    nickName.clear();
    address.clear();
    for (int j = 0; j < kHoleCards; ++j) {
        holeCards[j] = 0;
        holeBest[j] = false;
    }
}
