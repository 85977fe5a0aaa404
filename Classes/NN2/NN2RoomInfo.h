#pragma once
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingProperties.h"

#include <string>
#include <vector>

// Everything hundred-player Niu Niu knows about its room and round; the baccarat room data with
// the table's total bets in place of the per-area allowances and five hands in place of the
// baccarat cards.
class NN2RoomInfo {
    BETTING_ROOM_PROPERTIES
    BETTING_PROPERTY(double, tableTotal, TableTotal, 0)
    BETTING_ROOM_LISTS
    BETTING_ROOM_CHIPS(betting::kNiuniu2Areas)

public:
    NN2RoomInfo() = default;
    NN2RoomInfo(const NN2RoomInfo&) = default;
    NN2RoomInfo& operator=(const NN2RoomInfo&) = default;
    ~NN2RoomInfo() = default;

    int handCards[betting::kNiuniu2Hands][betting::kNiuniu2HandCards] = {};
    int handTypes[betting::kNiuniu2Hands] = {};
    bool handWins[betting::kNiuniu2Hands] = {};

    static bool isHand(int hand) { return hand >= 0 && hand < betting::kNiuniu2Hands; }
    int getHandCard(int hand, int j) const;
    void setHandCard(int hand, int j, int code);
    int getHandType(int hand) const { return isHand(hand) ? handTypes[hand] : 0; }
    void setHandType(int hand, int type)
    {
        if (isHand(hand))
            handTypes[hand] = type;
    }
    bool getHandWin(int hand) const { return isHand(hand) && handWins[hand]; }
    void setHandWin(int hand, bool win)
    {
        if (isHand(hand))
            handWins[hand] = win;
    }
    void setAreaTotal(int area, double value)
    {
        if (isArea(area))
            areaTotals[area] = value;
    }
    void addAreaTotal(int area, double value)
    {
        if (isArea(area))
            areaTotals[area] += value;
    }

    // Zeroes the area totals, chip counts and hands.
    void resetRoundTables();
};
