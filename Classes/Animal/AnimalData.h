#pragma once
// The memory of one stay in an Animal room: the player's coins, the room, its chips and limits,
// the round's bets and the last round's outcome.
#include <map>
#include <string>

namespace Animal {

constexpr int kAreas = 11; // 1..9 the animals, 10 all birds, 11 all beasts
constexpr int kChips = 6;

class AnimalData {
public:
    AnimalData() { reset(); }

    void reset();
    float getBet(int area);
    void setBet(int area, float amount) { bets[area] = amount; }
    void addBet(int chip, int area);
    void setChipValues(const float (&values)[kChips]);
    const float (&getChipValues() const)[kChips] { return chipValues; }
    // 0 allowed, 1 not enough coins, 2 area limit, 3 round limit.
    int canBet(int chip, int area);

    virtual std::string getLoginText() const { return loginText; }
    virtual void setLoginText(std::string v) { loginText = std::move(v); }
    virtual double getGold() const { return gold; }
    virtual void setGold(double v) { gold = v; }
    virtual std::string getUserId() const { return userId; }
    virtual void setUserId(std::string v) { userId = std::move(v); }
    virtual std::string getRoomName() const { return roomName; }
    virtual void setRoomName(std::string v) { roomName = std::move(v); }
    virtual std::string getRoomText() const { return roomText; }
    virtual void setRoomText(std::string v) { roomText = std::move(v); }
    virtual float getServiceRate() const { return serviceRate; }
    virtual void setServiceRate(float v) { serviceRate = v; }
    virtual float getRoomValue2() const { return roomValue2; }
    virtual void setRoomValue2(float v) { roomValue2 = v; }
    virtual float getRoomValue3() const { return roomValue3; }
    virtual void setRoomValue3(float v) { roomValue3 = v; }
    virtual float getTotalLimit() const { return totalLimit; }
    virtual void setTotalLimit(float v) { totalLimit = v; }
    virtual float getAreaLimit() const { return areaLimit; }
    virtual void setAreaLimit(float v) { areaLimit = v; }
    virtual int getResult() const { return result; }
    virtual void setResult(int v) { result = v; }
    virtual double getTotalWin() const { return totalWin; }
    virtual void setTotalWin(double v) { totalWin = v; }
    virtual double getRoundWin() const { return roundWin; }
    virtual void setRoundWin(double v) { roundWin = v; }
    virtual double getTotalBet() const { return totalBet; }
    virtual void setTotalBet(double v) { totalBet = v; }
    virtual double getStartGold() const { return startGold; }
    virtual void setStartGold(double v) { startGold = v; }
    virtual int getHistoryCount() const { return historyCount; }
    virtual void setHistoryCount(int v) { historyCount = v; }
    virtual float getResultTime() const { return resultTime; }
    virtual void setResultTime(float v) { resultTime = v; }

    const std::map<int, float>& getBets() const { return bets; }

private:
    std::map<int, float> bets;
    std::string loginText;
    double gold = 0;
    std::string userId;
    std::string roomName;
    std::string roomText;
    float serviceRate = 0;
    float roomValue2 = 0;
    float roomValue3 = 0;
    float chipValues[kChips] = {};
    float totalLimit = 0;
    float areaLimit = 0;
    int result = 0;
    double totalWin = 0;
    double roundWin = 0;
    double totalBet = 0;
    double startGold = 0;
    int historyCount = 0;
    float resultTime = 0;
};

} // namespace Animal
