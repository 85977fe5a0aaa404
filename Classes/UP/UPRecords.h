/*
 * Holds the roulette's state in two plain records, one for the player and one for the room. Most
 * members are simply stored and returned; the exception is the betting group, where the area bets,
 * their running total and the gold depend on one another. Nothing here enforces the limits or
 * checks an index, so both are up to the caller.
 */
#pragma once
// What the roulette knows: the player's side (gold, the 49 area bets, win and score) and the room's
// side (limits, chip values, history length, result time and the last result's classes).
#include <string>

// Areas 0 to 36 are the single numbers and 37 to 48 the outside areas, as areaCovers in
// UPNumbers.cpp numbers them.
constexpr int UP_AREA_COUNT = 49;
// Chip indexes run from 0 to 5.
constexpr int UP_CHIP_COUNT = 6;

// A round's bets end in one of two ways: resetBets drops them, while clearBets pays their total
// back into gold. Both leave the bets and the total at 0, so a second call changes nothing.
class UPPlayerInfo final {
public:
    virtual std::string getLoginText0() const { return loginText0; }
    virtual void setLoginText0(const std::string& v) { loginText0 = v; }
    virtual std::string getPlayerId() const { return playerId; }
    virtual void setPlayerId(const std::string& v) { playerId = v; }
    virtual double getGold() const { return gold; }
    virtual void setGold(double v) { gold = v; }
    virtual double getPlayValue2() const { return playValue2; }
    virtual void setPlayValue2(double v) { playValue2 = v; }
    virtual double getWinAmount() const { return winAmount; }
    virtual void setWinAmount(double v) { winAmount = v; }
    virtual double getScore() const { return score; }
    virtual void setScore(double v) { score = v; }
    virtual double getTotalBet() const { return totalBet; }
    // Replaces the total without touching the area bets; clearBets would then pay back this value.
    virtual void setTotalBet(double v) { totalBet = v; }
    virtual double getGoldValue1() const { return goldValue1; }
    virtual void setGoldValue1(double v) { goldValue1 = v; }

    // Areas 0 to 48.
    float getBet(int area) const;
    // Replaces the area's bet instead of adding to it: 10 and then 25 on one area leaves 25. Gold
    // is not changed, so the caller has to take the stake off it for a later clearBets to restore
    // the right balance.
    void setBet(int area, float amount);
    // Every bet 0, gold untouched (the server has settled the round).
    void resetBets();
    // Every bet back into gold.
    void clearBets();

private:
    std::string loginText0;
    std::string playerId;
    double gold = 0;
    double playValue2 = 0;
    double winAmount = 0;
    double score = 0;
    // A running total that setBet adjusts by the difference; it is not summed again from the bets.
    double totalBet = 0;
    double goldValue1 = 0;

public:
    // An element written directly, not through setBet, leaves totalBet as it was.
    float bets[UP_AREA_COUNT] = {};
};

class UPRoomInfo final {
public:
    virtual std::string getRoomName() const { return roomName; }
    virtual void setRoomName(const std::string& v) { roomName = v; }
    virtual float getLoginValue5() const { return loginValue5; }
    virtual void setLoginValue5(float v) { loginValue5 = v; }
    virtual float getSpareValue1() const { return spareValue1; }
    virtual void setSpareValue1(float v) { spareValue1 = v; }
    virtual float getSpareValue2() const { return spareValue2; }
    virtual void setSpareValue2(float v) { spareValue2 = v; }
    virtual double getTotalLimit() const { return totalLimit; }
    virtual void setTotalLimit(double v) { totalLimit = v; }
    virtual double getAreaLimit() const { return areaLimit; }
    virtual void setAreaLimit(double v) { areaLimit = v; }
    virtual double getRoomValue3() const { return roomValue3; }
    virtual void setRoomValue3(double v) { roomValue3 = v; }
    virtual int getHistoryCount() const { return historyCount; }
    virtual void setHistoryCount(int v) { historyCount = v; }
    virtual double getResultTime() const { return resultTime; }
    virtual void setResultTime(double v) { resultTime = v; }
    virtual std::string getSpareText() const { return spareText; }
    virtual void setSpareText(const std::string& v) { spareText = v; }
    virtual int getSpareInt() const { return spareInt; }
    virtual void setSpareInt(int v) { spareInt = v; }

    // The index goes straight into the array, so it must be from 0 to UP_CHIP_COUNT - 1.
    float getChipValue(int i) const { return chipValues[i]; }
    void setChipValue(int i, float value) { chipValues[i] = value; }

private:
    std::string roomName;
    float loginValue5 = 0;
    float spareValue1 = 0;
    float spareValue2 = 0;
    double totalLimit = 0;
    double areaLimit = 0;
    double roomValue3 = 0;
    int historyCount = 0;
    double resultTime = 0;
    std::string spareText;
    int spareInt = 0;

public:
    // 0 the number, 1 big or small, 2 colour, 3 odd or even, 4 dozen, 5 column.
    int resultClasses[6] = {};
    float chipValues[UP_CHIP_COUNT] = {};
};
