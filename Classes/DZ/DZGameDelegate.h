#pragma once
// The hold'em table's end of the game connection: sends the player's commands, stores every
// server command in the table data (the room and five seats by server seat) and tells the scene
// through IDZUISceneCallback. Evaluates nothing of the game. Lives as long as its scene.
#include "DZ/DZPlayerInfo.h"
#include "DZ/DZProtocol.h"
#include "DZ/DZRoomInfo.h"
#include "DZ/IDZUISceneCallback.h"
#include "common/CardTable/CardTableLink.h"
#include "common/CocosNet/INetDelegate.h"

#include <string>

namespace cocos2d {
class CCMessage;
}

class DZGameDelegate : public cocos2d::INetDelegate {
public:
    explicit DZGameDelegate(IDZUISceneCallback* callback);
    DZGameDelegate(const DZGameDelegate&) = delete;
    DZGameDelegate& operator=(const DZGameDelegate&) = delete;

    void onMessageReceived(cocos2d::CCMessage* message) override;
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(int status) override;

    DZRoomInfo* getRoomInfo() { return &room; }
    const DZRoomInfo* getRoomInfo() const { return &room; }
    // The record of a server seat 0 to 4; null for any other number.
    DZPlayerInfo* getPlayerInfo(int seat);
    const DZPlayerInfo* getPlayerInfo(int seat) const;
    bool isHandInProgress() const { return handInProgress; }
    bool isResultReceived() const { return link.isResultReceived(); }
    // The own turn's bet may still be sent (a turn command named the player's seat and no bet of
    // this turn has gone out).
    bool isBetOpen() const { return link.isBetOpen(); }
    // The table is being left: the socket's own close and later failures report nothing.
    void setLeaving() { link.setLeaving(); }
    bool isLeaving() const { return link.isLeaving(); }

    // Senders.
    void sendLogin() { link.sendLogin(); }
    void sendLeaveTable() { link.sendLeaveTable(); }
    // The amount "%0.2f" (-1 folds and goes out as -1.00). Only once per own turn, and never an
    // amount that is not a finite number (both logged). False when nothing was sent.
    bool sendBet(float amount) { return link.sendBet(amount); }
    // Sends when connected; otherwise connects again, and the new connection logs in.
    void sendReady() { link.sendReady(); }
    void sendLeave() { link.sendLeave(); }
    void sendHeartbeat() { link.sendHeartbeat(); }
    void sendNotice() { link.sendNotice(); }

private:
    void resetTable();
    bool checkSeat(int seat, const char* what) const;

    void readLogin(cocos2d::CCMessage* m);
    void readTableState(cocos2d::CCMessage* m);
    void readSeatStatus(cocos2d::CCMessage* m);
    void readHandStart(cocos2d::CCMessage* m);
    void readBoardCard(cocos2d::CCMessage* m, int stage);
    void readTurn(cocos2d::CCMessage* m);
    void readBetResult(cocos2d::CCMessage* m);
    void readGoldAdd(cocos2d::CCMessage* m);
    void readHoleCards(cocos2d::CCMessage* m);
    void readShowdown(cocos2d::CCMessage* m);
    void readSeatWin(cocos2d::CCMessage* m);
    void readHandResult(cocos2d::CCMessage* m);
    void readMyCards(cocos2d::CCMessage* m);
    void readNotice(cocos2d::CCMessage* m);
    void readSeatOnline(cocos2d::CCMessage* m, bool online);
    IDZUISceneCallback* scene;
    DZPlayerInfo seats[DZ::kSeats];
    DZRoomInfo room;
    bool handInProgress = false;
    CardTableLink link;
};
