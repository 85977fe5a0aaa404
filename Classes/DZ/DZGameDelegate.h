#pragma once
// The hold'em table's end of the game connection: sends the player's commands, stores every
// server command in the table data (the room and five seats by server seat) and tells the scene
// through IDZUISceneCallback. Evaluates nothing of the game. Lives as long as its scene.  The
// connection events, the senders, the login reply's room values and the messages every card
// table reads alike are the shared card-table delegate's.
#include "DZ/DZPlayerInfo.h"
#include "DZ/DZProtocol.h"
#include "DZ/DZRoomInfo.h"
#include "DZ/IDZUISceneCallback.h"
#include "common/CardTable/CardTableDelegate.h"

#include <string>

namespace cocos2d {
class CCMessage;
}

class DZGameDelegate : public CardTableDelegate {
public:
    explicit DZGameDelegate(IDZUISceneCallback* callback);
    DZGameDelegate(const DZGameDelegate&) = delete;
    DZGameDelegate& operator=(const DZGameDelegate&) = delete;

    void onMessageReceived(cocos2d::CCMessage* message) override;

    DZRoomInfo* getRoomInfo() { return &room; }
    const DZRoomInfo* getRoomInfo() const { return &room; }
    // The record of a server seat 0 to 4; null for any other number.
    DZPlayerInfo* getPlayerInfo(int seat);
    const DZPlayerInfo* getPlayerInfo(int seat) const;
    bool isHandInProgress() const { return handInProgress; }

    // The amount "%0.2f" (-1 folds and goes out as -1.00). Only once per own turn, and never an
    // amount that is not a finite number (both logged). False when nothing was sent.
    bool sendBet(float amount) { return sendTurnBet(DZ::DZ_CMD_BET, amount); }

private:
    // The dealer, small-blind and big-blind seats of a table state or a hand start.
    struct MarkerSeats {
        int seat[3] = {-1, -1, -1};
    };
    void resetTable();
    // Every seat's hole cards backs again, none marked best, no win.
    void clearRevealed();
    // The three marker seats from item `first` on; false (with a log line) when one is neither a
    // seat 0 to 4 nor -1 (none): the whole command is then ignored.
    bool readMarkerSeats(cocos2d::CCMessage* m, unsigned first, const char* what, MarkerSeats& markers);
    void storeMarkerSeats(const MarkerSeats& markers);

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
    IDZUISceneCallback* scene;
    DZPlayerInfo seats[DZ::kSeats];
    DZRoomInfo room;
    bool handInProgress = false;
};
