#pragma once
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingProperties.h"

#include <string>
#include <vector>

// Everything baccarat knows about its room and round: configuration, banker, state, history,
// points, lists, chips and cards.  A copyable value; the scenes read copies.
class BJLRoomInfo {
    BETTING_ROOM_PROPERTIES
    BETTING_ROOM_LISTS
    BETTING_ROOM_CHIPS(betting::kBaccaratAreas)

public:
    BJLRoomInfo() = default;
    BJLRoomInfo(const BJLRoomInfo&) = default;
    BJLRoomInfo& operator=(const BJLRoomInfo&) = default;
    ~BJLRoomInfo() = default;

    std::vector<int> bankerPoints; // oldest round first
    std::vector<int> playerPoints;
    std::vector<int> playerCards;
    std::vector<int> bankerCards;
    double areaBetLeft[betting::kBaccaratAreas] = {};

    void addPoints(int player, int banker);
    void clearPoints();
    // The newest point of the player side (type 1 or more) or of the banker side; 0 when none.
    int getHistoryPos(int type) const;

    void setAreaTotal(int area, float value);
    float getAreaBetLeft(int area) const;
    void setAreaBetLeft(int area, float value);

    // Zeroes the area totals and the chip counts.
    void resetRoundTables();
};
