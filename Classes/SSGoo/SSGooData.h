/*
 * Holds the values that the delegate fills from server messages and the board reads and changes
 * while the player bets. The property macros supply the getters and setters; the bet methods below
 * build on them to keep chips, total and gold in step. A round ends with newRound, which moves the
 * chips to the last bets and empties both result lists.
 */
#pragma once
// What the fruit machine knows of the player's round: the eight areas' chips and the last round's,
// the multiplier, gold, the room's limits and the last spin's and double-up's results.  Chips are
// the board's unit; `unit` is the money one chip is worth.
#include "common/RecordProperty.h"

#include <string>
#include <vector>

namespace SSGoo {

constexpr int AREA_COUNT = 8;
// checkAddBet refuses the chip that would be the hundredth.
constexpr int MAX_AREA_CHIPS = 99;
constexpr int MAX_MULTIPLIER = 10;

// Results of the bet checks.
enum BetCheck : int { BET_OK = 0, BET_AREA_LIMIT = 1, BET_TOTAL_LIMIT = 2, BET_NO_GOLD = 3, BET_MULTIPLIER_TOP = 4 };

// Betting leads to running when a spin is sent; a win can be collected or staked in a double-up,
// and the board then returns to betting.
enum SSGooGameState : int { STATE_IDLE = 0, STATE_BETTING = 1, STATE_RUNNING = 2, STATE_WIN = 3, STATE_DOUBLE_UP = 4 };

class SSGooData final {
    RECORD_TEXT_PROPERTY(loginText0, LoginText0, "")
    RECORD_TEXT_PROPERTY(loginText2, LoginText2, "")
    RECORD_PROPERTY(double, money, Money, 0)
    RECORD_PROPERTY(float, unit, Unit, 1.0f)
    RECORD_PROPERTY(float, loginValue5, LoginValue5, 0)
    RECORD_TEXT_PROPERTY(roomText0, RoomText0, "")
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_PROPERTY(float, roomValue3, RoomValue3, 0)
    RECORD_PROPERTY(float, totalLimit, TotalLimit, 0)
    RECORD_PROPERTY(float, areaLimit, AreaLimit, 0)
    RECORD_PROPERTY(float, roomValue7, RoomValue7, 0)
    RECORD_PROPERTY(float, jackpotInterval, JackpotInterval, 0)
    RECORD_PROPERTY(float, jackpot, Jackpot, 0)
    RECORD_PROPERTY(int, luckyCode, LuckyCode, 0)
    RECORD_BOOL_PROPERTY(luckyHit, LuckyHit, false)
    RECORD_PROPERTY(int, resultPos, ResultPos, 0)
    RECORD_PROPERTY(float, stakeCap, StakeCap, 0)
    RECORD_PROPERTY(int, doubleUpResult, DoubleUpResult, 0)
    RECORD_PROPERTY(int, doubleUpOutcome, DoubleUpOutcome, 0)
    RECORD_PROPERTY(int, doubleUpNumber, DoubleUpNumber, 0)
    RECORD_PROPERTY(float, playValue5, PlayValue5, 0)
    RECORD_PROPERTY(float, playValue4, PlayValue4, 0)
    RECORD_PROPERTY(float, winAmount, WinAmount, 0)
    RECORD_PROPERTY(int, state, State, STATE_IDLE)

public:
    virtual int getMultiplier() const { return multiplier; }
    // Stores the number alone. With chips on the table use setMultiplier, which also moves gold
    // and total.
    virtual void setMultiplierValue(int value) { multiplier = value; }

private:
    int multiplier = 1;

    // Where the previous round stopped; newRound copies it from resultPos.
    RECORD_PROPERTY(int, lastResultPos, LastResultPos, 0)
    RECORD_PROPERTY(int, gold, Gold, 0)
    RECORD_PROPERTY(int, totalBet, TotalBet, 0)
    RECORD_PROPERTY(int, lastTotalBet, LastTotalBet, 0)

public:
    void newRound();
    int checkAddBet(int area) const;
    void addBet(int area);
    float getBet(int area) const { return static_cast<float>(bets[area]); }
    float getLastBet(int area) const { return static_cast<float>(lastBets[area]); }
    void setBet(int area, int chips);
    int getBetSum() const;
    bool canRebet() const;
    void setMultiplier(int m);
    void clearBets();
    int checkMultiplierUp() const;
    int checkAllAreas() const;

    // Wins in whole chips. Each play result appends to this list and to resultLamps, so newRound
    // must empty them between rounds.
    std::vector<int> winList;
    std::vector<int> resultLamps;
    // Chip counts by area, before the multiplier: 4 chips at multiplier 3 count 12 in totalBet.
    int bets[AREA_COUNT] = {};
    int lastBets[AREA_COUNT] = {};
};

} // namespace SSGoo
