#include "common/CardTable/CardTableDelegate.h"

#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableRecords.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/CardTable/ICardTableCallback.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"

using namespace cardtable;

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

void CardTableDelegate::warnKey(const char* key)
{
    if (leaving)
        return;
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
void CardTableDelegate::sendLeave() { sendCommand(CMD_LEAVE, {}); }

void CardTableDelegate::sendReady()
{
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    if (server->getStatus() == 1)
        sendCommand(CMD_READY, {});
    else
        server->connect();
}

void CardTableDelegate::sendAmount(int command, double amount)
{
    std::string text;
    if (betAmountText(amount, text))
        sendCommand(command, {text});
}

bool CardTableDelegate::handleCommon(cocos2d::CCMessage* message, CardTableRoomInfo& room)
{
    const int command = message->getCmd();
    switch (command) {
    case CMD_WARNING:
    case CMD_WARNING_EXIT: warn(validUtf8(message->getItem(0)), command == CMD_WARNING_EXIT); return true;
    case CMD_NOTICE: {
        auto parts = splitItemList(message->getItem(0), '#');
        if (table)
            table->onNotice(validUtf8(itemListPiece(parts, 0)), cocos2d::toInt(itemListPiece(parts, 1).c_str()));
        return true;
    }
    case CMD_PLAYER_OFFLINE:
    case CMD_PLAYER_ONLINE: {
        const int seat = seatFrom(message->getItem(0), "offline/online");
        if (seat < 0 || !table)
            return true;
        if (command == CMD_PLAYER_OFFLINE)
            table->onPlayerOffline(seat);
        else
            table->onPlayerOnline(seat);
        return true;
    }
    case CMD_HEARTBEAT: room.setHeartbeatValue(cocos2d::toInt(message->getItem(0))); return true;
    default: return false;
    }
}

void CardTableDelegate::readLoginReply(cocos2d::CCMessage* message, CardTableRoomInfo& room)
{
    room.setMyNickName(validUtf8(message->getItem(1)));
    room.setMyGold(cocos2d::toFloat(message->getItem(3)));
    room.setRoomName(validUtf8(message->getItem(4)));
    room.setRakeRate(cocos2d::toFloat(message->getItem(5)));
    room.setBaseBet(cocos2d::toFloat(message->getItem(6)));
    room.setBetLimit(cocos2d::toFloat(message->getItem(7)));
}

int CardTableDelegate::seatFrom(const std::string& text, const char* what)
{
    const int seat = cocos2d::toInt(text.c_str());
    if (seat < 0 || seat >= 5) {
        cocos2d::log("card table: %s seat %d is no seat 0 to 4, ignored", what, seat);
        return -1;
    }
    return seat;
}
