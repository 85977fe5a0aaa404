#pragma once
#include "FISH/FISHPlayerInfo.h"
#include "FISH/FISHRoomInfo.h"
#include "FISH/IFISHUISceneCallback.h"
#include "common/CocosNet/INetDelegate.h"

#include <memory>
#include <string>

// The fishing game's connection: keeps the player's and the room's values from the server's
// messages, tells the scene, and sends the client's few requests.
class FISHGameDelegate : public cocos2d::INetDelegate {
public:
    // A room maximum below this is taken as it (a level-0 or negative cannon would shoot free or
    // add coins with every shot).
    static constexpr int kLowestMaxLevel = 1;
    // The player's cannon rearms at this pace at the fastest and the slowest, whatever the room
    // says: the rearm timer never runs a frame's worth of calls, nor stops for good.
    static constexpr double kShortestFireInterval = 0.05;
    static constexpr double kLongestFireInterval = 5.0;
    // Amounts beyond this are no real balance; they count as it.
    static constexpr double kMostAmount = 1e9;

    // A server amount: not a number counts as 0, beyond kMostAmount as kMostAmount; each change
    // logs one line naming `what`.
    static float amount(const std::string& text, const char* what);

    explicit FISHGameDelegate(IFISHUISceneCallback* callback);
    ~FISHGameDelegate() override;

    void onMessageReceived(cocos2d::CCMessage* message) override;
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(int status) override;

    FISHRoomInfo* getRoomInfo() const { return roomInfo.get(); }
    FISHPlayerInfo* getPlayerInfo() const { return playerInfo.get(); }

    void sendLogin();
    void sendHitFish(int kind, int fishId, int level, float cost);
    void sendHeartbeat();
    void sendLeave();
    void sendNotice();
    void sendExtra();

private:
    void readLogin(cocos2d::CCMessage* message);
    void readRoomState(cocos2d::CCMessage* message);
    void readPlayResult(cocos2d::CCMessage* message);
    void readNotice(cocos2d::CCMessage* message);
    static float amountItem(cocos2d::CCMessage* message, unsigned index, const char* what);
    float boundedFireInterval(double seconds);
    void warn(const char* key);

    IFISHUISceneCallback* callback;
    std::unique_ptr<FISHPlayerInfo> playerInfo;
    std::unique_ptr<FISHRoomInfo> roomInfo;
};
