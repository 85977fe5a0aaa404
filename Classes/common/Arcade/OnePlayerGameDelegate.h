#pragma once
// The connection side that the one-player games (Animal, Benz, fruit machine, roulette) share,
// written once over the game's scene-callback interface: the three connection failures, the login,
// leave and heartbeat commands, and the server messages every such game reads alike.  The
// interface gives showWarning (text) and showWarningAndExit (text).
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/INetDelegate.h"
#include "common/SendCommand.h"
#include "common/GameUI/ItemList.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"

#include <cmath>
#include <string>

namespace oneplayer {

enum Command : int {
    CMD_LOGIN = 1,
    CMD_ROOM_STATE = 5,
    CMD_PLAY = 10,
    CMD_NOTICE = 91,
    CMD_LEAVE = 102,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

// An item of a received message as a number (missing items read as 0).
inline int itemInt(cocos2d::CCMessage* message, int index) { return cocos2d::toInt(message->getItem(index)); }
// A figure that is not finite reads as 0.
inline double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }
inline double itemDouble(cocos2d::CCMessage* message, int index) { return finiteOrZero(cocos2d::toDouble(message->getItem(index))); }
inline float itemFloat(cocos2d::CCMessage* message, int index)
{
    return static_cast<float>(finiteOrZero(cocos2d::toFloat(message->getItem(index))));
}
// Server text on its way to a label or a warning: invalid UTF-8 is repaired.
inline std::string itemText(cocos2d::CCMessage* message, int index) { return validUtf8(message->getItem(index)); }

template <class Callback> class GameDelegate : public cocos2d::INetDelegate {
public:
    explicit GameDelegate(Callback* callback) : callback(callback) {}

    void onConnected() override
    {
        cocos2d::log("onConnected");
        sendLogin();
    }
    void onConnectTimeout() override
    {
        cocos2d::log("onConnectTimeout");
        callback->showWarningAndExit(TextTable::getInstance()->getString("Connect_Timeout"));
    }
    void onDisconnected() override
    {
        cocos2d::log("onDisconnected");
        callback->showWarningAndExit(TextTable::getInstance()->getString("Disconnect"));
    }
    void onExceptionCaught(int status) override
    {
        cocos2d::log("onExceptionCaught %d", status);
        callback->showWarningAndExit(TextTable::getInstance()->getString("Connect_Error"));
    }

    void sendLogin()
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
    }
    void sendLeave() { sendCommand(CMD_LEAVE, {}); }
    void sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }

protected:
    // The notice (read and dropped), the warning and the warning with exit; true when the message
    // was one of them.
    bool handleCommonMessage(cocos2d::CCMessage* message)
    {
        switch (message->getCmd()) {
        case CMD_NOTICE: {
            auto parts = splitItemList(message->getItem(0), '#');
            (void)cocos2d::toInt(itemListPiece(parts, 1).c_str());
            return true;
        }
        case CMD_WARNING:
            callback->showWarning(itemText(message, 0));
            return true;
        case CMD_WARNING_EXIT:
            callback->showWarningAndExit(itemText(message, 0));
            return true;
        default:
            return false;
        }
    }

    Callback* callback;
};

} // namespace oneplayer
