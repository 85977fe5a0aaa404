#pragma once
#include <string>

// What the hundred-player Niu Niu delegate tells its scene; the delegate stores a message's data before it
// calls, and the scene reads it from copies of the room and player data.
class INN2UISceneCallback {
public:
    virtual void showWarning(const std::string& text, bool exitAfter) = 0;
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onNewRound() = 0;
    virtual void onBetStart() = 0;
    virtual void onBetPlaced(int area, int chipIndex) = 0;
    virtual void onBetUpdate() = 0;
    virtual void onBetSync() = 0;
    virtual void onRoundResult() = 0;
    virtual void onApplyBanker() = 0;
    virtual void onBankerList(int listKind) = 0;
    virtual void onHistory() = 0;
    virtual void onPlayerList() = 0;
    virtual void onPlayerListMore() = 0;
    // The connection is gone (closed, timed out or failed): whatever still runs for it stops.
    virtual void onConnectionClosed() {}
};
