#pragma once
#include "BJL/BJLPlayerInfo.h"
#include "BJL/BJLRoomInfo.h"
#include "BJL/IBJLUISceneCallback.h"
#include "common/CocosNet/INetDelegate.h"

#include <string>

// The baccarat connection's delegate: stores every message's items in the room and player data,
// then tells the scene through its callback interface; builds and sends the client's messages.
class BJLGameDelegate : public cocos2d::INetDelegate {
public:
    explicit BJLGameDelegate(IBJLUISceneCallback* callback);
    ~BJLGameDelegate() override;

    void onMessageReceived(cocos2d::CCMessage* message) override;
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(int status) override;

    void sendLogin();
    void sendLeaveTable();
    void sendBet(int area, float chipValue);
    void sendNotice();
    void sendHeartbeat();
    void sendApplyBanker();
    void sendGetHistory();
    void sendGetPlayerList();

    BJLRoomInfo& getRoomInfo() { return roomInfo; }
    BJLPlayerInfo& getPlayerInfo() { return playerInfo; }

    void resetRound();
    void clearRoundData();
    std::string getErrorText(int code) const;

private:
    void onLoginReply(cocos2d::CCMessage* message);
    void onRoomStateMessage(cocos2d::CCMessage* message);
    void onNewRoundMessage(cocos2d::CCMessage* message);
    void onBetReply(cocos2d::CCMessage* message);
    void onBetUpdateMessage(cocos2d::CCMessage* message);
    void onRoundResultMessage(cocos2d::CCMessage* message);
    void onApplyBankerReply(cocos2d::CCMessage* message);
    void onBankerListMessage(cocos2d::CCMessage* message);
    void onPlayerListReply(cocos2d::CCMessage* message, bool more);

    void parseAreaBetLeft(const std::string& text);
    void parseOwnBets(const std::string& text);
    void parsePointHistory(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void parseRoundResult(const std::string& text);
    void setHistoryReversed(const std::string& text);
    void addResultToHistory(const std::string& code);

    IBJLUISceneCallback* callback;
    BJLPlayerInfo playerInfo;
    BJLRoomInfo roomInfo;
};
