#pragma once
// What the Benz game knows of the room and the round: the player's gold (each bet is taken off at
// once), the room's texts and limits, the six chips, the round's bets and the last outcome.
#include "common/Wheel/WheelRoomData.h"

namespace Benz {

constexpr int kAreas = 8;
constexpr int kChips = Wheel::kChips;

class BenzData : public Wheel::WheelRoomData {
public:
    BenzData() { reset(); }

    void reset();
    void addBet(int chip, int area);
    // 0 allowed, 1 not enough gold, 2 area limit, 3 round limit.
    int canBet(int chip, int area);

    RECORD_PROPERTY(float, totalWin, TotalWin, 0)
    RECORD_PROPERTY(float, roundWin, RoundWin, 0)
    RECORD_PROPERTY(float, totalBet, TotalBet, 0)
};

} // namespace Benz
