#pragma once
// The network side of show hand: decodes the server's messages into the table data and calls the
// table through ISHUISceneCallback; sends the player's bets and card changes.  Every seat, count
// and card list a server sends is bounded before it indexes anything.
#include "SH/ISHUISceneCallback.h"
#include "SH/SHTableData.h"
#include "common/CardTable/CardTableDelegate.h"
#include "common/CardTable/CardTableSeatRecords.h"

#include <string>

namespace sh {
constexpr int CMD_HAND_PLAYERS = 11;
constexpr int CMD_DEAL_FIRST = 12;
constexpr int CMD_DEAL_THIRD = 13;
constexpr int CMD_DEAL_FOURTH = 14;
constexpr int CMD_DEAL_FIFTH = 15;
constexpr int CMD_TURN = 16; // server: a seat's turn; client: a bet
constexpr int CMD_ACTION = 17;
constexpr int CMD_GOLD = 19;
constexpr int CMD_SHOWDOWN = 22;
constexpr int CMD_HAND_WINNER = 24;
constexpr int CMD_CHANGE_OFFER = 31;
constexpr int CMD_CHANGE_CARD = 32;
constexpr int CMD_CHANGED_CARDS = 33;
constexpr int kSeats = 5;
constexpr int kProgressRunning = 10;
} // namespace sh

class SHGameDelegate : public CardTableDelegate, public CardTableSeatRecords<SHRoomInfo, SHPlayerInfo> {
public:
    explicit SHGameDelegate(ISHUISceneCallback* callback);

    void onMessageReceived(cocos2d::CCMessage* message) override;

    // "%0.2f"; -1 gives up.
    void sendBet(float amount);
    void sendChangeCard(bool change);

    // One answer per turn (a bet) or card-change offer (a change or keep) of the player's seat: true
    // once, until the next turn or offer.
    bool takeBet();
    bool takeChange();
    bool isActionOpen() const { return betOpen || changeOpen; }

    void resetTable();

private:
    void onLoginReply(cocos2d::CCMessage* message);
    void onTableState(cocos2d::CCMessage* message);
    void onDealFirst(cocos2d::CCMessage* message);
    void onDealNext(cocos2d::CCMessage* message);
    void onTurn(cocos2d::CCMessage* message);
    void onAction(cocos2d::CCMessage* message);
    void onGold(cocos2d::CCMessage* message);
    void onShowdown(cocos2d::CCMessage* message);
    void onHandWinner(cocos2d::CCMessage* message);
    void onChangeCard(cocos2d::CCMessage* message);
    void onChangedCards(cocos2d::CCMessage* message);
    void onResult(cocos2d::CCMessage* message);
    int playerLoopCount() const { return CardTableSeatRecords::playerLoopCount("show-hand player count"); }
    // Stores a card list: at most five values; the count of values is the seat's card count.
    void storeCards(SHPlayerInfo& player, const std::string& list, bool keepHoleCard = false);
    // The newest card out: raised only by the table state and the deals, never by other lists.
    void raiseTopCard(int count);

    ISHUISceneCallback* callback;
    bool betOpen = false;
    bool changeOpen = false;
};
