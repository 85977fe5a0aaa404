/*
 * Puts the play to beat back to none, so that the next seat leads freely.
 */
#include "DDZ/DDZPlayData.h"

#include <cstring>

void DDZLastPlay::reset()
{
    cardCount = 0;
    std::memset(cards, 0, sizeof(cards));
    seat = -1;
    cardType = 0xFF;
    typeValue = -1;
    extra = 0xFF;
}
