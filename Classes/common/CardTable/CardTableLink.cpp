/*
 * Keeps the connection state of one table and sends its commands. The class has no net base, so
 * its owner must pass the socket events on to the four handlers. The owner also sets the flags: an
 * own turn opens the bet, a result mutes the disconnect warning, and leaving mutes the connection
 * warnings.
 */
#include "common/CardTable/CardTableLink.h"

#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SendCommand.h"
#include "common/TextTable.h"

using cocos2d::log;

namespace {
constexpr int kLogin = 1;
constexpr int kLeaveTable = 8;
constexpr int kNotice = 91;
constexpr int kHeartbeat = 250;
constexpr int kConnected = 1;
} // namespace

void CardTableLink::onConnected()
{
    log("onConnected");
    sendLogin();
}

void CardTableLink::warnAndLeave(const char* textKey)
{
    if (leaving) {
        log("%s while leaving, not shown", textKey);
        return;
    }
    // Calling an empty std::function would throw, so a link made without a warn callback stays
    // silent.
    if (warn)
        warn(TextTable::getInstance()->getString(textKey), true);
}

void CardTableLink::onConnectTimeout()
{
    log("onConnectTimeout");
    warnAndLeave("Connect_Timeout");
}

void CardTableLink::onDisconnected()
{
    log("onDisconnected");
    // After a hand's result the server may drop the table; the next ready connects again.
    if (!resultReceived)
        warnAndLeave("Disconnect");
}

void CardTableLink::onExceptionCaught(int status)
{
    log("onExceptionCaught %d", status);
    warnAndLeave("Connect_Error");
}

void CardTableLink::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    sendCommand(kLogin, {session->getRoomId(), session->getUid(), session->getKey()});
}

void CardTableLink::sendLeaveTable() { sendCommand(kLeaveTable, {}); }
void CardTableLink::sendLeave() { sendCommand(commands.leave, {}); }
void CardTableLink::sendHeartbeat() { sendCommand(kHeartbeat, {}); }
void CardTableLink::sendNotice() { sendCommand(kNotice, {}); }

// While disconnected, only the connection is started; onConnected then sends the login, and no
// ready follows from here.
void CardTableLink::sendReady()
{
    cocos2d::CCSocketServer* socket = cocos2d::CCSocketServer::getInstance();
    if (socket->getStatus() == kConnected) {
        sendCommand(commands.ready, {});
        return;
    }
    log("not connected: connecting again for the next hand");
    socket->connect();
}

bool CardTableLink::sendBet(float amount)
{
    std::string text;
    if (!betAmountText(amount, text))
        return false;
    if (!betOpen) {
        log("a bet of this turn is already out (or it is not the player's turn), nothing sent");
        return false;
    }
    betOpen = false;
    sendCommand(commands.bet, {text});
    return true;
}
