#pragma once
// What the Shuihu server tells the client: the player, the room, the bonus-ring round and the dice
// double-up.  The delegate owns one of each.
#include "common/RecordProperty.h"

#include <string>

class ShuihuPlayerInfo {
    RECORD_PROPERTY(int, userId, UserId, 0)
    RECORD_PROPERTY(double, gold, Gold, 0)
    RECORD_PROPERTY(double, startGold, StartGold, 0)
    RECORD_PROPERTY(float, lastWin, LastWin, 0)
    RECORD_PROPERTY(int, maliGames, MaliGames, 0)
    RECORD_PROPERTY(double, credits, Credits, 0)
    RECORD_PROPERTY(int, betLevel, BetLevel, 1)
    RECORD_PROPERTY(int, stakeCredits, StakeCredits, 0)
    RECORD_PROPERTY(float, upMultiple, UpMultiple, 0)
    RECORD_PROPERTY(double, winLoss, WinLoss, 0)

public:
    virtual ~ShuihuPlayerInfo() = default;

    // gold = x; credits = x * 100 / floor(rate * 100).  While floor(rate * 100) is 0 (a rate below
    // 0.01) the credits keep their value.
    void setGoldAndCredits(double x);
    // credits = x; gold = floor(100 * rate) * x / 100.  While floor(rate * 100) is 0 the gold keeps
    // its value, so a degenerate rate never wipes it.
    void setCreditsAndGold(double x);
    void setRate(float x) { rate = x; }
    float getRate() const { return rate; }
    float getWinLossSinceEntry() const { return static_cast<float>(getGold() - getStartGold()); }
    int getTotalBet() const { return getBetLevel() * 9; }

    // The exchange rate as a whole number of hundredths: floor(rate * 100), the product in single
    // precision.
    int rateHundredths() const;

private:
    float rate = 1.0f;
};

class ShuihuRoomInfo {
    RECORD_PROPERTY(float, loginValue, LoginValue, 0)
    RECORD_PROPERTY(int, roomCode, RoomCode, 0)
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_PROPERTY(float, unitRate, UnitRate, 0)
    RECORD_TEXT_PROPERTY(partName, PartName, "")

public:
    virtual ~ShuihuRoomInfo() = default;
};

class MaliGameInfo {
    RECORD_PROPERTY(int, roundValue, RoundValue, 0)
    RECORD_PROPERTY(int, stopPosition, StopPosition, 0)
    RECORD_PROPERTY(float, roundWin, RoundWin, 0)
    RECORD_PROPERTY(float, totalWin, TotalWin, 0)

public:
    virtual ~MaliGameInfo() = default;
    int getIcon(int i) const { return i >= 0 && i < 4 ? icons[i] : 0; }
    void setIcon(int i, int value)
    {
        if (i >= 0 && i < 4)
            icons[i] = value;
    }

private:
    int icons[4] = {};
};

class BibeiGameInfo {
    RECORD_PROPERTY(int, result, Result, 0)

public:
    virtual ~BibeiGameInfo() = default;
    int getDie(int i) const { return i >= 0 && i < 2 ? dice[i] : 0; }
    void setDie(int i, int value)
    {
        if (i >= 0 && i < 2)
            dice[i] = value;
    }

private:
    int dice[2] = {};
};

namespace shuihu {
// An amount of gold in the room's credits (gold / unitRate); 0 while the unit rate is 0 or the
// quotient is not a finite number.
double inCredits(double gold, float unitRate);
// The same cut to an int for the labels that show whole credits.
int wholeCredits(double gold, float unitRate);
} // namespace shuihu
