#pragma once
// The memory of one stay in an Animal room: the player's coins, the room, its chips and limits,
// the round's bets and the last round's outcome.
#include "common/Wheel/WheelRoomData.h"

namespace Animal {

constexpr int kAreas = 11; // 1..9 the animals, 10 all birds, 11 all beasts
constexpr int kChips = Wheel::kChips;

class AnimalData : public Wheel::WheelRoomData {
public:
    AnimalData() { reset(); }

    void reset();
    void addBet(int chip, int area);
    // 0 allowed, 1 not enough coins, 2 area limit, 3 round limit.
    int canBet(int chip, int area);

    RECORD_PROPERTY(double, totalWin, TotalWin, 0)
    RECORD_PROPERTY(double, roundWin, RoundWin, 0)
    RECORD_PROPERTY(double, totalBet, TotalBet, 0)
    RECORD_PROPERTY(double, startGold, StartGold, 0)
};

} // namespace Animal
