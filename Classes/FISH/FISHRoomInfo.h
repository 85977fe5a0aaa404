#pragma once
#include <string>

// The room's values: the shot cost, the cannons' highest level and the player's fire interval.
class FISHRoomInfo {
public:
    virtual ~FISHRoomInfo() = default;

    virtual float getLoginValue() const { return loginValue; }
    virtual void setLoginValue(float value) { loginValue = value; }
    virtual int getRoomState() const { return roomState; }
    virtual void setRoomState(int value) { roomState = value; }
    virtual std::string getRoomText() const { return roomText; }
    virtual void setRoomText(std::string value) { roomText = std::move(value); }
    virtual std::string getExtraText() const { return extraText; }
    virtual void setExtraText(std::string value) { extraText = std::move(value); }
    virtual float getShotCost() const { return shotCost; }
    virtual void setShotCost(float value) { shotCost = value; }
    virtual int getExtraValue() const { return extraValue; }
    virtual void setExtraValue(int value) { extraValue = value; }
    virtual int getMaxLevel() const { return maxLevel; }
    virtual void setMaxLevel(int value) { maxLevel = value; }
    virtual float getFireInterval() const { return fireInterval; }
    virtual void setFireInterval(float value) { fireInterval = value; }

private:
    float loginValue = 1.0f;
    int roomState = 1;
    std::string roomText;
    std::string extraText;
    float shotCost = 1.0f;
    int extraValue = 0;
    int maxLevel = 10;
    float fireInterval = 0.3f;
};
