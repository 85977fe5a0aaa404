/*
 * Turns the player's actions into numbered commands and hands them to the socket server. Login
 * builds its own message, while the other commands pass through sendCommand, which adds at most
 * one text item; both paths end in sendMessage. Playing cards and getting ready also change turn
 * or connection flags of the delegate, so for them it matters when they are called.
 */
#include "DDZ/DDZCardIndex.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZProtocol.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"

#include <cstdio>
#include <cstring>

using cocos2d::CCMessage;
using cocos2d::CCSocketServer;
using cocos2d::log;

// The message is packed before its data and length are read. A null logText logs the message data
// itself, so a caller that wants another line in the log passes its own, as sendLogin does.
void DDZGameDelegate::sendMessage(CCMessage& message, const char* logText)
{
    message.pack();
    log("send:%s", logText ? logText : message.getData());
    CCSocketServer::getInstance()->send(message.getData(), message.getDataLength());
}

// withItem, not the text, decides whether an item is added, so an empty string can still go out as
// an item.
void DDZGameDelegate::sendCommand(int command, const std::string& item, bool withItem)
{
    CCMessage message;
    message.setCmd(command);
    if (withItem)
        message.addItem(item.c_str());
    sendMessage(message);
}

void DDZGameDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    const std::string roomId = session->getRoomId();
    const std::string uid = session->getUid();
    CCMessage message;
    message.setCmd(DDZ::CMD_LOGIN);
    message.addItem(roomId.c_str());
    message.addItem(uid.c_str());
    message.addItem(session->getKey().c_str());
    // The session key stays out of the log.
    const std::string shown = "!^^!" + std::to_string(DDZ::CMD_LOGIN) + "@" + roomId + "&" + uid + "&***$$";
    sendMessage(message, shown.c_str());
}

void DDZGameDelegate::sendLeaveTable() { sendCommand(DDZ::CMD_LEAVE_TABLE); }

void DDZGameDelegate::sendBid(int points)
{
    char text[32];
    // The amount sent is the bid times the base score, and %g drops trailing zeros: 3 points at a
    // base score of 0.5 give 1.5, 2 points give 1.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(points) * roomInfo->getBaseScore());
    sendCommand(DDZ::CMD_DDZ_BID, text, true);
}

void DDZGameDelegate::sendDouble(bool doubled) { sendCommand(DDZ::CMD_DDZ_DOUBLE, doubled ? "1" : "0", true); }

void DDZGameDelegate::sendTrustee(bool on) { sendCommand(DDZ::CMD_DDZ_TRUSTEE, on ? "1" : "0", true); }

void DDZGameDelegate::sendOutCard(const std::vector<unsigned char>& cards)
{
    if (cards.empty())
        return;
    if (!isOwnTurn()) {
        log("outcard ignored: not the own turn");
        return;
    }
    std::string text;
    // A leading DDZ_NO_CARD marks a pass, sent as -1 whatever follows it in the list.
    if (cards[0] == DDZ_NO_CARD) {
        text = "-1";
    } else {
        unsigned char sorted[DDZ_CARD_BUFFER] = {};
        const int count = cards.size() > DDZ_CARD_BUFFER ? DDZ_CARD_BUFFER : static_cast<int>(cards.size());
        std::memcpy(sorted, cards.data(), static_cast<size_t>(count));
        // The server always gets a play in plain descending order, whatever the hand shows.
        gameLogic.setSortMode(DDZ_SORT_PLAIN);
        gameLogic.sortCardList(sorted, nullptr, count, false);
        // The mode is state of gameLogic, so the one the hand is shown in must come back before
        // anything else sorts with it.
        gameLogic.setSortMode(static_cast<unsigned char>(handSortMode));
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += ",";
            text += std::to_string(ddzIndexFromCard(sorted[i]));
        }
    }
    log("outcard data: %s", text.c_str());
    sendCommand(DDZ::CMD_DDZ_OUT_CARD, text, true);
    // One play per turn: the next turn command opens the next.
    turnSeat = kNoSeat;
    playSent = true;
}

void DDZGameDelegate::sendNotice() { sendCommand(DDZ::CMD_NOTICE); }

void DDZGameDelegate::sendReady()
{
    awaitingContinue = false;
    CCSocketServer* server = CCSocketServer::getInstance();
    if (server->getStatus() == CCSocketServer::kStatusConnected) {
        readyAfterLogin = false;
        sendCommand(DDZ::CMD_READY);
        return;
    }
    // Set before connect(), so the flag is already in place when the connection answers; this path
    // doesn't send the ready command itself.
    readyAfterLogin = true;
    server->connect();
}

void DDZGameDelegate::sendLeave() { sendCommand(DDZ::CMD_LEAVE); }

void DDZGameDelegate::sendHeartbeat() { sendCommand(DDZ::CMD_HEARTBEAT); }
