#pragma once

#include "DDZ/DDZGameLogic.h"
#include "DDZ/DDZPlayData.h"
#include "DDZ/DDZPlayerInfo.h"
#include "DDZ/DDZRoomInfo.h"
#include "DDZ/IDDZSceneCallback.h"
#include "common/CocosNet/INetDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCMessage;
}

// The Dou Di Zhu game's network delegate: decodes the game server's commands into the table's
// data and tells the scene, builds the commands the player sends, and maps server seats to view
// seats (0 the own seat) and server card indices to card bytes. Lives as long as its scene.
class DDZGameDelegate : public cocos2d::INetDelegate {
public:
    static constexpr int kSeats = 3;
    static constexpr int kNoSeat = -1;

    explicit DDZGameDelegate(IDDZSceneCallback* callback);
    ~DDZGameDelegate() override;
    DDZGameDelegate(const DDZGameDelegate&) = delete;
    DDZGameDelegate& operator=(const DDZGameDelegate&) = delete;

    void onMessageReceived(cocos2d::CCMessage* message) override;
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onExceptionCaught(int status) override;

    // Accessors. A view seat outside 0 to 2 gives null or 0.
    DDZRoomInfo* getRoomInfo() const { return roomInfo; }
    DDZPlayerInfo* getPlayerInfo(int viewSeat) const;
    const DDZLastPlay* getLastPlay() const { return lastPlay; }
    const unsigned char* getSeatCards(int viewSeat) const;
    int getSeatCardCount(int viewSeat) const;
    std::vector<unsigned char> getSeatHand(int viewSeat) const;
    int getTurnSeat() const { return turnSeat; }
    int getHandSortMode() const { return handSortMode; }
    bool isSettled() const { return settled; }
    // kNoSeat when the seat cannot be mapped: outside 0 to 2, or the own seat is not known yet.
    int toViewSeat(int serverSeat) const;
    int toServerSeat(int viewSeat) const;
    DDZGameLogic getGameLogic() const { return gameLogic; }
    const unsigned char* getHintCards() const { return hintCards; }
    int getHintCount() const { return hintCount; }
    void setHandSortMode(int mode) { handSortMode = mode; }
    void printCardData(const char* label, const unsigned char* cards, int count) const;

    // Senders.
    void sendLogin();   // the chosen room and the hall's session (PlatformInfo)
    void sendLeaveTable();
    void sendBid(int points);
    void sendDouble(bool doubled);
    void sendTrustee(bool on);
    // The cards to play, or a list holding only 0xFF for a pass. Only on the own turn: once a play
    // or pass is sent, further ones wait for the server's next turn command.
    void sendOutCard(const std::vector<unsigned char>& cards);
    void sendNotice();
    // Sends when connected; otherwise reconnects and sends once the login is answered.
    void sendReady();
    void sendLeave();
    void sendHeartbeat();

    // Play support.
    bool checkOutCard(const std::vector<unsigned char>& selection) const;
    void sortHand(int viewSeat, int mode);
    void clearHint();
    void completeSelection(int viewSeat, const std::vector<unsigned char>& cards);
    void showHint();

private:
    void resetTable();
    void sendMessage(cocos2d::CCMessage& message, const char* logText = nullptr);
    void sendCommand(int command, const std::string& item = std::string(), bool withItem = false);
    int mapSeat(int serverSeat, int command) const;
    bool isOwnTurn() const { return turnSeat == 0; }

    void readLogin(cocos2d::CCMessage* m);
    void readTableState(cocos2d::CCMessage* m);
    void readGameStart(cocos2d::CCMessage* m);
    void readDeal(cocos2d::CCMessage* m);
    void readBidTurn(cocos2d::CCMessage* m);
    void readBidResult(cocos2d::CCMessage* m);
    void readDoubleTurn(cocos2d::CCMessage* m);
    void readDoubleResult(cocos2d::CCMessage* m);
    void readLandlord(cocos2d::CCMessage* m);
    void readTrusteeState(cocos2d::CCMessage* m);
    void readTrusteeStates(cocos2d::CCMessage* m);
    void readPlayTurn(cocos2d::CCMessage* m);
    void readOutCardResult(cocos2d::CCMessage* m);
    void readGameEnd(cocos2d::CCMessage* m);
    void readShowHands(cocos2d::CCMessage* m);
    void readOwnCards(cocos2d::CCMessage* m);
    void readGameResult(cocos2d::CCMessage* m);
    void readNotice(cocos2d::CCMessage* m);
    void readSeatOnline(cocos2d::CCMessage* m, bool online);

    IDDZSceneCallback* sceneCallback;
    DDZGameLogic gameLogic;
    DDZRoomInfo* roomInfo;
    DDZPlayerInfo* players[kSeats];
    unsigned char seatCards[kSeats][DDZ_CARD_BUFFER];
    int seatCardCount[kSeats];
    DDZLastPlay* lastPlay;
    unsigned char hintCards[DDZ_CARD_BUFFER];
    int hintCount;
    bool hintFound = false;
    int handSortMode;
    int turnSeat = kNoSeat;
    bool settled;

    bool playSent = false;         // the own play or pass is out; its answer has not come
    bool awaitingContinue = false; // a settlement is shown and its continue not yet pressed
    bool readyAfterLogin = false;  // continue came while disconnected: ready follows the login
};
