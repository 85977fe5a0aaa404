/*
 * Turns server messages into changes of roomInfo and playerInfo, then tells the scene through the
 * callback. Connecting sends the login, and its reply clears the round data and fills in the
 * player. From then on onMessageReceived picks a handler by command: what is alike at both tables
 * is handled here, the rest goes to the game's hooks. The handlers here store the data before they
 * call the scene, so the scene can read the new values through getRoomInfo and getPlayerInfo.
 * Sending a request changes nothing locally; the server's answer does.
 */
#pragma once
// The connection delegate the baccarat and hundred-player Niu Niu tables share: connection events,
// the client's messages, the dispatch of server messages and the handling that is the same at both
// tables. Each game supplies the messages whose items differ through the hooks below.
#include "common/Betting/BettingDelegateParts.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/INetDelegate.h"
#include "common/TextTable.h"
#include "common/WireNumber.h"

#include <string>
#include "common/ServerValues.h"

namespace betting {

// How one game's messages differ in the parts the shared delegate handles.
struct BettingDelegateStyle {
    // Kept as a bare pointer and printed with %s, so it must not be null and must outlive the
    // delegate; a string literal does.
    const char* logTag;        // opens the delegate's log lines
    bool niuniu2ErrorTexts;    // picks the game's error-text table
    size_t historyEntryLength; // characters per round in a history text
};

// Room and Player are held by value and need default constructors. Areas is the number of stakes
// parseOwnBets reads, while Room::isArea decides which areas a bet reply may name, so the two have
// to agree.
template <class Callback, class Room, class Player, int Areas>
class BettingGameDelegate : public cocos2d::INetDelegate {
public:
    void onMessageReceived(cocos2d::CCMessage* message) override;

    void onConnected() override
    {
        cocos2d::log("onConnected");
        sendLogin();
    }
    void onConnectTimeout() override
    {
        cocos2d::log("onConnectTimeout");
        warn("Connect_Timeout");
    }
    void onDisconnected() override
    {
        cocos2d::log("onDisconnected");
        warn("Disconnect");
    }
    // The status goes to the log only; the player sees the same text whatever its value.
    void onExceptionCaught(int status) override
    {
        cocos2d::log("onExceptionCaught %d", status);
        warn("Connect_Error");
    }

    // Runs as soon as the connection is up, so PlatformInfo must hold the room id, uid and key
    // before connecting starts.
    void sendLogin()
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
    }
    void sendLeaveTable() { sendCommand(CMD_LEAVE_TABLE, {}); }
    // Books nothing itself: onBetReply adds the stake once the server has answered 1. The round id
    // is the one last stored from a room state or a new round, so a bet sent before either carries
    // whatever a fresh Room holds.
    void sendBet(int area, float chipValue)
    {
        sendCommand(CMD_BET, {roomInfo.getRoundId(), std::to_string(area), toWireNumber(chipValue)});
    }
    void sendNotice() { sendCommand(CMD_NOTICE, {}); }
    void sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }
    void sendApplyBanker() { sendCommand(CMD_APPLY_BANKER, {}); }
    void sendGetHistory() { sendCommand(CMD_HISTORY, {}); }
    void sendGetPlayerList() { sendCommand(CMD_PLAYER_LIST, {}); }

    Room& getRoomInfo() { return roomInfo; }
    Player& getPlayerInfo() { return playerInfo; }

    // Clears the room's round tables and the player's own bets together, so they do not describe
    // different rounds. The login reply calls it, but readNewRoundHead does not, so a game that
    // needs an empty table for a new round calls it in its own hook.
    void resetRound()
    {
        roomInfo.resetRoundTables();
        playerInfo.clearOwnBets();
    }
    void clearRoundData() { resetRound(); }
    std::string getErrorText(int code) const
    {
        return TextTable::getInstance()->getString(errorTextKey(code, style.niuniu2ErrorTexts));
    }

protected:
    // The callback may be null: the shared handlers test it before they call it, and messages
    // still update the room and the player without it.
    BettingGameDelegate(Callback* sceneCallback, const BettingDelegateStyle& gameStyle)
        : callback(sceneCallback), style(gameStyle)
    {
    }

    static std::string item(cocos2d::CCMessage* message, unsigned index) { return message->getItem(index); }

    // Items after the login reply's name, id, gold and score.
    virtual void readLoginExtras(cocos2d::CCMessage*) {}
    // The dispatch makes no scene call after this hook or the new-round and result hooks, so the
    // override has to notify the scene itself.
    virtual void onRoomStateMessage(cocos2d::CCMessage* message) = 0;
    virtual void onNewRoundMessage(cocos2d::CCMessage* message) = 0;
    // Serves both CMD_BET_UPDATE and CMD_BET_SYNC. The dispatch calls onBetUpdate or onBetSync
    // right after it, so an override that notified the scene too would do so twice.
    virtual void onBetUpdateMessage(cocos2d::CCMessage* message) = 0;
    // The dispatch drops a result that arrives while the state is STATE_RESULT but does not set
    // that state for this message, so the override must set it for the check to work.
    virtual void onRoundResultMessage(cocos2d::CCMessage* message) = 0;
    // The warning shown when the server refuses a bet.
    virtual std::string betRefusedText(int result) { return getErrorText(result); }
    // Books an accepted bet's amount against the player's money.
    virtual void takeBetAmount(double amount) = 0;

    // The room state's first items: reconnection, state, countdown, round, configuration and banker;
    // answered with a heartbeat. Returns the state.
    int readRoomStateHead(cocos2d::CCMessage* message)
    {
        sendHeartbeat();
        roomInfo.setReconnected(cocos2d::toBool(message->getItem(0)) != 0.0f);
        int state = itemInt(item(message, 1));
        roomInfo.setGameState(state);
        roomInfo.setCountdown(serverInt(itemFloat(item(message, 2)), "countdown"));
        roomInfo.setRoundId(item(message, 3));
        parseRoomConfig(roomInfo, item(message, 4));
        parseBankerInfo(roomInfo, item(message, 5));
        // parseBankerInfo has just compared the banker with the name stored before, which on
        // entering or reconnecting is empty or out of date. Clearing the flag keeps a room state
        // from counting as a change of banker.
        roomInfo.setBankerChanged(false);
        return state;
    }
    // A room state in these states carries the table's bets.
    static bool stateHasBets(int state) { return state == STATE_BETTING || state == STATE_BET_SYNC || state == STATE_RESULT; }
    // The new round's first items: countdown, round, configuration and banker.
    void readNewRoundHead(cocos2d::CCMessage* message)
    {
        roomInfo.setGameState(STATE_NEW_ROUND);
        roomInfo.setCountdown(itemInt(item(message, 0)));
        roomInfo.setRoundId(item(message, 1));
        parseRoomConfig(roomInfo, item(message, 2));
        // Here the changed flag is kept, unlike in readRoomStateHead, so the game can tell that
        // the new round has another banker.
        parseBankerInfo(roomInfo, item(message, 3));
    }
    // Replaces the stakes, where onBetReply adds to them: with three areas, "5,0,10" sets area 0
    // to 5, area 1 to 0 and area 2 to 10.
    void parseOwnBets(const std::string& text)
    {
        parseAreaValues<Areas>(text, [this](int area, double v) { playerInfo.setOwnBet(area, static_cast<float>(v)); });
    }
    void setHistoryReversed(const std::string& text)
    {
        roomInfo.setHistoryText(reverseHistory(text, style.historyEntryLength));
    }

    // Borrowed, not deleted here, so it must stay valid for as long as messages or connection
    // events can arrive.
    Callback* callback;
    Player playerInfo;
    Room roomInfo;

private:
    // Shared end of the three connection failures. The scene hears that the connection is closed
    // before the warning appears, and the true is the same flag that CMD_WARNING_EXIT passes.
    void warn(const char* textKey)
    {
        if (!callback)
            return;
        callback->onConnectionClosed();
        callback->showWarning(TextTable::getInstance()->getString(textKey), true);
    }
    void onLoginReply(cocos2d::CCMessage* message);
    void onBetReply(cocos2d::CCMessage* message);
    void onApplyBankerReply(cocos2d::CCMessage* message);
    void onBankerListMessage(cocos2d::CCMessage* message);
    void onPlayerListReply(cocos2d::CCMessage* message, bool more);

    BettingDelegateStyle style;
};

// A null message is dropped and an unknown command changes nothing. State and countdown are set
// before the matching scene call, because the scene may read them during that call.
template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onMessageReceived(cocos2d::CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    if (!message)
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: onLoginReply(message); break;
    case CMD_ROOM_STATE: onRoomStateMessage(message); break;
    case CMD_NEW_ROUND: onNewRoundMessage(message); break;
    case CMD_BET_START:
        roomInfo.setGameState(STATE_BETTING);
        roomInfo.setCountdown(itemInt(item(message, 0)));
        if (callback)
            callback->onBetStart();
        break;
    case CMD_BET: onBetReply(message); break;
    case CMD_BET_UPDATE:
        onBetUpdateMessage(message);
        if (callback)
            callback->onBetUpdate();
        break;
    case CMD_BET_SYNC:
        roomInfo.setGameState(STATE_BET_SYNC);
        onBetUpdateMessage(message);
        if (callback)
            callback->onBetSync();
        break;
    case CMD_ROUND_RESULT:
        // One result per round: a second one (a repeat, or one for a round the table is not in)
        // would record the round twice and restart its deal halfway through the first.
        if (roomInfo.getGameState() == STATE_RESULT) {
            cocos2d::log("%s round result: the round has its result already, ignored", style.logTag);
            break;
        }
        onRoundResultMessage(message);
        break;
    case CMD_APPLY_BANKER: onApplyBankerReply(message); break;
    case CMD_BANKER_LIST: onBankerListMessage(message); break;
    case CMD_NOTICE: splitItemList(item(message, 0), '#'); break;
    case CMD_HISTORY:
        setHistoryReversed(item(message, 0));
        if (callback)
            callback->onHistory();
        break;
    case CMD_PLAYER_LIST: onPlayerListReply(message, false); break;
    case CMD_PLAYER_LIST_MORE: onPlayerListReply(message, true); break;
    case CMD_WARNING:
        if (callback)
            callback->showWarning(item(message, 0), false);
        break;
    case CMD_WARNING_EXIT:
        if (callback)
            callback->showWarning(item(message, 0), true);
        break;
    default: break;
    }
}

// The round data is cleared first, so a login after a reconnection does not keep stakes from
// before. Game-specific items are read before onLogin, which therefore finds the player complete.
template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onLoginReply(cocos2d::CCMessage* message)
{
    clearRoundData();
    playerInfo.setLoginName(item(message, 0));
    playerInfo.setUserId(item(message, 1));
    // Item 2 is not read here; gold is item 3 and score item 4.
    playerInfo.setGold(itemDouble(item(message, 3)));
    playerInfo.setScore(itemDouble(item(message, 4)));
    readLoginExtras(message);
    if (callback)
        callback->onLogin();
}

template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onBetReply(cocos2d::CCMessage* message)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        if (callback)
            callback->showWarning(betRefusedText(result), false);
        return;
    }
    int area = itemInt(item(message, 1));
    // The area number comes from the server and selects the stake to change, so it is checked
    // before setOwnBet uses it and before any money is booked.
    if (!Room::isArea(area)) {
        cocos2d::log("%s bet reply: area %d is no betting area, ignored", style.logTag, area);
        return;
    }
    // Read as a number: chips may be fractional.
    double amount = itemDouble(item(message, 2));
    // The reply carries the amount of this one bet, not the area's total: a stake of 10 and an
    // accepted 0.5 give 10.5.
    playerInfo.setOwnBet(area, static_cast<float>(playerInfo.getOwnBet(area) + amount));
    takeBetAmount(amount);
    // An amount that equals no chip value stays booked, but the scene gets no onBetPlaced, as
    // there is no chip index to give it.
    int chip = chipIndexOfAmount(roomInfo.chipValues, amount);
    if (chip >= 0 && callback)
        callback->onBetPlaced(area, chip);
}

template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onApplyBankerReply(cocos2d::CCMessage* message)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        if (callback)
            callback->showWarning(getErrorText(result), false);
        return;
    }
    // Id and gold are appended as a pair because the two lists are matched by index. The next
    // banker list message clears the queue before filling it, so this entry is not doubled.
    roomInfo.addBankerQueueId(playerInfo.getUserId());
    roomInfo.addBankerQueueGold(playerInfo.getGold());
    if (callback)
        callback->onApplyBanker();
}

template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onBankerListMessage(cocos2d::CCMessage* message)
{
    int kind = itemInt(item(message, 0));
    fillBankerQueue(roomInfo, kind, item(message, 1));
    if (callback)
        callback->onBankerList(kind);
}

template <class Callback, class Room, class Player, int Areas>
void BettingGameDelegate<Callback, Room, Player, Areas>::onPlayerListReply(cocos2d::CCMessage* message, bool more)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        // A refused follow-up page is dropped silently; only a refused first page warns. The error
        // code is in item 1 here, not in item 0 as in the bet and banker replies. The old list
        // stays, since it is cleared only after success.
        if (!more && callback)
            callback->showWarning(getErrorText(itemInt(item(message, 1))), false);
        return;
    }
    // The first page replaces the list and later pages extend it: 40 players followed by 30 more
    // give 70.
    if (!more)
        roomInfo.clearPlayerList();
    appendPlayerList(roomInfo, item(message, 1));
    if (callback) {
        if (more)
            callback->onPlayerListMore();
        else
            callback->onPlayerList();
    }
}

} // namespace betting
