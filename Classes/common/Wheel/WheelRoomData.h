#pragma once
// What both wheels keep of their room: the player's gold, the room's texts and limits, the six
// chips, the bets per area and the last outcome.  Each game adds its own round figures.
#include "common/RecordProperty.h"

#include <map>
#include <string>

namespace Wheel {

constexpr int kChips = 6;

class WheelRoomData {
public:
    virtual ~WheelRoomData() = default;

    float getBet(int area) { return bets[area]; }
    void setBet(int area, float amount) { bets[area] = amount; }
    const std::map<int, float>& getBets() const { return bets; }

    void setChipValues(const float (&values)[kChips])
    {
        for (int i = 0; i < kChips; ++i)
            chipValues[i] = values[i];
    }
    const float (&getChipValues() const)[kChips] { return chipValues; }
    // 0 for a chip outside the six.
    float getChipValue(int chip) const { return chip >= 0 && chip < kChips ? chipValues[chip] : 0.0f; }

    // Fields the server fills start at 0, so nothing undefined is ever shown or compared.
    RECORD_TEXT_PROPERTY(loginText, LoginText, "")
    RECORD_PROPERTY(double, gold, Gold, 0)
    RECORD_TEXT_PROPERTY(userId, UserId, "")
    RECORD_TEXT_PROPERTY(roomName, RoomName, "")
    RECORD_TEXT_PROPERTY(roomText, RoomText, "")
    RECORD_PROPERTY(float, serviceRate, ServiceRate, 0)
    RECORD_PROPERTY(float, roomValue2, RoomValue2, 0)
    RECORD_PROPERTY(float, roomValue3, RoomValue3, 0)
    RECORD_PROPERTY(float, totalLimit, TotalLimit, 0)
    RECORD_PROPERTY(float, areaLimit, AreaLimit, 0)
    RECORD_PROPERTY(int, result, Result, 0)
    RECORD_PROPERTY(int, historyCount, HistoryCount, 0)
    RECORD_PROPERTY(float, resultTime, ResultTime, 0)

protected:
    // Every area from 0 to `lastArea` holds a zero bet again.
    void clearBets(int lastArea)
    {
        for (int area = 0; area <= lastArea; ++area)
            bets[area] = 0;
    }

private:
    std::map<int, float> bets;
    float chipValues[kChips] = {};
};

} // namespace Wheel
