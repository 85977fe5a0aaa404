#pragma once
// The network side of Zha Jin Hua: decodes the server's messages into the table data and calls the
// table through IJHUISceneCallback; sends the player's looks, bets and comparisons.  Every seat,
// count and card code a server sends is bounded before it indexes anything.
#include "JH/IJHUISceneCallback.h"
#include "JH/JHTableData.h"
#include "common/CardTable/CardTableDelegate.h"
#include "common/CardTable/CardTableRules.h"
#include "common/CardTable/CardTableSeatRecords.h"

#include <string>
#include <string_view>

namespace jh {
constexpr int CMD_PLAYER_LIST = 11;
constexpr int CMD_DEAL = 12;
constexpr int CMD_COMPARE = 13;
constexpr int CMD_COMPARE_RESULT = 14;
constexpr int CMD_LOOK = 15;
constexpr int CMD_LOOKED = 16;
constexpr int CMD_TURN = 17;   // server: a seat's turn; client: a bet
constexpr int CMD_ACTION = 18;
constexpr int CMD_SHOW_ALL = 22;
constexpr int kSeats = 5;
// A table state's progress above this means the hand is already running.
constexpr int kProgressRunning = 10;
} // namespace jh

class JHGameDelegate : public CardTableDelegate, public CardTableSeatRecords<JHRoomInfo, JHPlayerInfo> {
public:
    explicit JHGameDelegate(IJHUISceneCallback* callback);

    void onMessageReceived(cocos2d::CCMessage* message) override;

    void sendCompare(int serverSeat);
    void sendLook();
    // "%0.2f"; -1 gives up.
    void sendBet(float amount);

    void resetTable();

private:
    void onLoginReply(cocos2d::CCMessage* message);
    void onTableState(cocos2d::CCMessage* message);
    void onPlayerList(cocos2d::CCMessage* message);
    void onDeal(cocos2d::CCMessage* message);
    void onCompareResult(cocos2d::CCMessage* message);
    void onLooked(cocos2d::CCMessage* message);
    void onTurn(cocos2d::CCMessage* message);
    void onAction(cocos2d::CCMessage* message);
    void onShowAll(cocos2d::CCMessage* message);
    void onOwnCards(cocos2d::CCMessage* message);
    void onResult(cocos2d::CCMessage* message);
    int playerLoopCount() const { return CardTableSeatRecords::playerLoopCount("jinhua player count"); }
    static void storeCards(JHPlayerInfo& player, std::string_view list);

    IJHUISceneCallback* callback;
};
