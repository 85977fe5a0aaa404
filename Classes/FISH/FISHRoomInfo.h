#pragma once
#include "common/RecordProperty.h"

// The room's values: the shot cost, the cannons' highest level and the player's fire interval.
class FISHRoomInfo {
public:
    virtual ~FISHRoomInfo() = default;

    RECORD_PROPERTY(float, loginValue, LoginValue, 1.0f)
    RECORD_PROPERTY(int, roomState, RoomState, 1)
    RECORD_TEXT_PROPERTY(roomText, RoomText, "")
    RECORD_TEXT_PROPERTY(extraText, ExtraText, "")
    RECORD_PROPERTY(float, shotCost, ShotCost, 1.0f)
    RECORD_PROPERTY(int, extraValue, ExtraValue, 0)
    RECORD_PROPERTY(int, maxLevel, MaxLevel, 10)
    RECORD_PROPERTY(float, fireInterval, FireInterval, 0.3f)
};
