#pragma once
// What the Benz game knows of the room and the round: the player's gold (each bet is taken off at
// once), the room's texts and limits, the six chips, the round's bets and the last outcome.
#include <map>
#include <string>

namespace Benz {

constexpr int kAreas = 8;
constexpr int kChips = 6;

class BenzData {
public:
    BenzData() { reset(); }

    void reset();
    float getBet(int area) { return bets[area]; }
    void setBet(int area, float amount) { bets[area] = amount; }
    void addBet(int chip, int area);
    // 0 allowed, 1 not enough gold, 2 area limit, 3 round limit.
    int canBet(int chip, int area);
    void setChipValues(const float (&values)[kChips]);
    const float (&getChipValues() const)[kChips] { return chipValues; }
    float getChipValue(int chip) const { return chip >= 0 && chip < kChips ? chipValues[chip] : 0.0f; }
    const std::map<int, float>& getBets() const { return bets; }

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
    virtual float getTotalWin() const { return totalWin; }
    virtual void setTotalWin(float v) { totalWin = v; }
    virtual float getRoundWin() const { return roundWin; }
    virtual void setRoundWin(float v) { roundWin = v; }
    virtual float getTotalBet() const { return totalBet; }
    virtual void setTotalBet(float v) { totalBet = v; }
    virtual int getHistoryCount() const { return historyCount; }
    virtual void setHistoryCount(int v) { historyCount = v; }
    virtual float getResultTime() const { return resultTime; }
    virtual void setResultTime(float v) { resultTime = v; }

private:
    // Fields the server fills start at 0, so nothing undefined is ever shown or compared.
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
    float totalWin = 0;
    float roundWin = 0;
    float totalBet = 0;
    int historyCount = 0;
    float resultTime = 0;
};

} // namespace Benz
