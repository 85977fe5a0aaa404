#pragma once
#include "NN2/INN2UISceneCallback.h"
#include "NN2/NN2PlayerInfo.h"
#include "NN2/NN2RoomInfo.h"
#include "common/CocosNet/INetDelegate.h"

#include <string>

// The hundred-player Niu Niu connection's delegate: the baccarat delegate's work over four areas,
// the table total, five hands and the bet allowance.
class NN2GameDelegate : public cocos2d::INetDelegate {
public:
    explicit NN2GameDelegate(INN2UISceneCallback* callback);
    ~NN2GameDelegate() override;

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

    NN2RoomInfo& getRoomInfo() { return roomInfo; }
    NN2PlayerInfo& getPlayerInfo() { return playerInfo; }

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

    void parseTableTotal(const std::string& text);
    void parseOwnBets(const std::string& text);
    void parseAreaTotals(const std::string& text);
    void addAreaTotals(const std::string& text);
    void parseHands(const std::string& text);
    void setHistoryReversed(const std::string& text);

    INN2UISceneCallback* callback;
    NN2PlayerInfo playerInfo;
    NN2RoomInfo roomInfo;
};
