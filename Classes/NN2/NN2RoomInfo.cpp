/*
 * Holds the bounds-checked card access and the per-round clearing of the room data.
 */
#include "NN2/NN2RoomInfo.h"

int NN2RoomInfo::getHandCard(int hand, int j) const
{
    // An index out of range reads as 0, the same value a cleared card slot holds, so callers
    // cannot tell the two apart.
    if (!isHand(hand) || j < 0 || j >= betting::kNiuniu2HandCards)
        return 0;
    return handCards[hand][j];
}

void NN2RoomInfo::setHandCard(int hand, int j, int code)
{
    if (isHand(hand) && j >= 0 && j < betting::kNiuniu2HandCards)
        handCards[hand][j] = code;
}

// Room settings and tableTotal are left as they are.
void NN2RoomInfo::resetRoundTables()
{
    for (int area = 0; area < betting::kNiuniu2Areas; ++area) {
        areaTotals[area] = 0;
        for (int chip = 0; chip < betting::kChipCount; ++chip)
            chipCounts[area][chip] = 0;
    }
    for (int hand = 0; hand < betting::kNiuniu2Hands; ++hand) {
        for (int j = 0; j < betting::kNiuniu2HandCards; ++j)
            handCards[hand][j] = 0;
        handTypes[hand] = 0;
        handWins[hand] = false;
    }
}
