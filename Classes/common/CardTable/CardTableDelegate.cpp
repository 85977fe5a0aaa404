/*
 * Turns socket events and server messages into calls on the table, and the table's actions into
 * numbered commands. A new connection logs in at once, and a ready asked for while disconnected
 * only starts a connection, so it leads back to that login. Three flags steer the rest: a received
 * result silences the disconnect warning, leaving silences the connection warnings, and an open
 * bet allows one bet per turn.
 */
#include "common/CardTable/CardTableDelegate.h"

#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableRecords.h"
#include "common/CardTable/CardTableRules.h"
#include "common/CardTable/ICardTableCallback.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"

using namespace cardtable;

namespace {
constexpr int kConnected = 1;

// A negative index is turned away before the cast to unsigned would make it a huge one. A null
// item becomes empty text, because callers build a std::string from the result.
const char* itemOf(cocos2d::CCMessage* message, int index)
{
    const char* text = index >= 0 ? message->getItem(static_cast<unsigned>(index)) : nullptr;
    return text ? text : "";
}
} // namespace

void CardTableDelegate::onConnected()
{
    cocos2d::log("onConnected");
    sendLogin();
}

void CardTableDelegate::onConnectTimeout()
{
    cocos2d::log("onConnectTimeout");
    warnKey("Connect_Timeout");
}

void CardTableDelegate::onDisconnected()
{
    cocos2d::log("onDisconnected");
    // After a hand's result the server may drop the table; the next ready connects again.
    if (!resultReceived)
        warnKey("Disconnect");
}

void CardTableDelegate::onExceptionCaught(int status)
{
    cocos2d::log("onExceptionCaught %d", status);
    warnKey("Connect_Error");
}

void CardTableDelegate::warn(const std::string& text, bool leave)
{
    if (table)
        table->showWarning(text, leave);
}

// The warnings sent through here make OK leave the table. While leaving they are only logged,
// since the closing socket may still report events for a scene that is going.
void CardTableDelegate::warnKey(const char* key)
{
    if (leaving) {
        cocos2d::log("%s while leaving, not shown", key);
        return;
    }
    warn(TextTable::getInstance()->getString(key), true);
}

void CardTableDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
}

void CardTableDelegate::sendNotice() { sendCommand(CMD_NOTICE, {}); }
void CardTableDelegate::sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }
void CardTableDelegate::sendLeaveTable() { sendCommand(CMD_LEAVE_TABLE, {}); }
void CardTableDelegate::sendLeave() { sendCommand(commands.leave, {}); }

void CardTableDelegate::sendReady()
{
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    if (server->getStatus() == kConnected) {
        sendCommand(commands.ready, {});
        return;
    }
    // The ready is not kept for later: the new connection goes through onConnected and sends a
    // login instead.
    cocos2d::log("not connected: connecting again for the next hand");
    server->connect();
}

void CardTableDelegate::sendAmount(int command, double amount)
{
    std::string text;
    if (betAmountText(amount, text))
        sendCommand(command, {text});
}

// The amount is checked before the flag, so a refused amount leaves the bet open for another try.
// The flag closes before the send, and a second press in the same turn gets false.
bool CardTableDelegate::sendTurnBet(int command, float amount)
{
    std::string text;
    if (!betAmountText(amount, text))
        return false;
    if (!betOpen) {
        cocos2d::log("a bet of this turn is already out (or it is not the player's turn), nothing sent");
        return false;
    }
    betOpen = false;
    sendCommand(command, {text});
    return true;
}

bool CardTableDelegate::handleCommon(cocos2d::CCMessage* message, CardTableRoomInfo& room)
{
    const int command = message->getCmd();
    switch (command) {
    case CMD_WARNING:
    case CMD_WARNING_EXIT: warn(validUtf8(itemOf(message, 0)), command == CMD_WARNING_EXIT); return true;
    case CMD_NOTICE: {
        // The item is text and count joined by '#': "Hello#3" calls onNotice with "Hello" and 3.
        auto parts = splitItemList(itemOf(message, 0), '#');
        if (table)
            table->onNotice(validUtf8(itemListPiece(parts, 0)), cocos2d::toInt(itemListPiece(parts, 1).c_str()));
        return true;
    }
    case CMD_PLAYER_OFFLINE:
    case CMD_PLAYER_ONLINE: {
        const int seat = seatFrom(itemOf(message, 0), "offline/online");
        // A bad seat still returns true: the message was recognised, so the game need not try to
        // decode it.
        if (seat < 0 || !table)
            return true;
        if (command == CMD_PLAYER_OFFLINE)
            table->onPlayerOffline(seat);
        else
            table->onPlayerOnline(seat);
        return true;
    }
    case CMD_HEARTBEAT: room.setHeartbeatValue(cocos2d::toInt(itemOf(message, 0))); return true;
    default: return false;
    }
}

// An index of -1 leaves the room's present value alone. An index of 0 or more writes even when the
// message lacks the item, which is then read as empty text.
void CardTableDelegate::readLoginReply(cocos2d::CCMessage* message, CardTableRoomInfo& room, const LoginItems& items)
{
    if (items.name >= 0)
        room.setMyNickName(validUtf8(itemOf(message, items.name)));
    if (items.gold >= 0)
        room.setMyGold(cocos2d::toFloat(itemOf(message, items.gold)));
    if (items.roomName >= 0)
        room.setRoomName(validUtf8(itemOf(message, items.roomName)));
    if (items.rakeRate >= 0)
        room.setRakeRate(cocos2d::toFloat(itemOf(message, items.rakeRate)));
    if (items.baseBet >= 0)
        room.setBaseBet(cocos2d::toFloat(itemOf(message, items.baseBet)));
    if (items.betLimit >= 0)
        room.setBetLimit(cocos2d::toFloat(itemOf(message, items.betLimit)));
}

int CardTableDelegate::seatFrom(const std::string& text, const char* what)
{
    // Text "3" gives 3, while "5" is logged and gives -1.
    const int seat = cocos2d::toInt(text.c_str());
    return isCheckedSeat(seat, what) ? seat : -1;
}

bool CardTableDelegate::isCheckedSeat(int seat, const char* what)
{
    if (isSeat(seat))
        return true;
    cocos2d::log("card table: %s seat %d is no seat 0 to 4, ignored", what, seat);
    return false;
}
