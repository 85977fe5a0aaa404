/*
 * Connects a card table to its server connection: socket events become warnings or the login, and
 * the table's requests become commands. Connection problems go through warnKey, which stays silent
 * once leaving is set, while warnings sent by the server go to warn directly.
 */
#include "common/CardTableDelegate.h"

#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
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
    // With resultReceived set, the close goes unreported.
    if (!resultReceived)
        warnKey("Disconnect");
}

void CardTableDelegate::onExceptionCaught(int status)
{
    cocos2d::log("onExceptionCaught %d", status);
    warnKey("Connect_Error");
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
    // Any status other than 1 starts a connect instead; the ready command is not kept for later,
    // and onConnected sends the login.
    if (server->getStatus() == 1)
        sendCommand(CMD_READY, {});
    else
        server->connect();
}

void CardTableDelegate::sendAmount(int command, double amount)
{
    std::string text;
    // An amount that betAmountText turns down sends nothing.
    if (betAmountText(amount, text))
        sendCommand(command, {text});
}

bool CardTableDelegate::handleWarning(cocos2d::CCMessage* message)
{
    const int command = message->getCmd();
    // False tells the caller that the message is still unhandled.
    if (command != CMD_WARNING && command != CMD_WARNING_EXIT)
        return false;
    warn(validUtf8(message->getItem(0)), command == CMD_WARNING_EXIT);
    return true;
}

// Callers must check for -1 before using the result as an index: a parsed 4 is returned as it is,
// a parsed 5 is logged and becomes -1.
int CardTableDelegate::seatFrom(const std::string& text, const char* what)
{
    const int seat = cocos2d::toInt(text.c_str());
    if (seat < 0 || seat >= 5) {
        cocos2d::log("card table: %s seat %d is no seat 0 to 4, ignored", what, seat);
        return -1;
    }
    return seat;
}
