#include "FISH/FISHGameDelegate.h"

#include "FISH/FISHProtocol.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/SendCommand.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "common/WireNumber.h"

#include <cmath>

using cocos2d::CCMessage;

namespace {
int itemInt(CCMessage* message, unsigned index) { return cocos2d::toInt(message->getItem(index)); }
float itemFloat(CCMessage* message, unsigned index) { return cocos2d::toFloat(message->getItem(index)); }
std::string itemText(CCMessage* message, unsigned index) { return validUtf8(message->getItem(index)); }
} // namespace

FISHGameDelegate::FISHGameDelegate(IFISHUISceneCallback* sceneCallback)
    : callback(sceneCallback), playerInfo(new FISHPlayerInfo), roomInfo(new FISHRoomInfo)
{
}

FISHGameDelegate::~FISHGameDelegate() = default;

void FISHGameDelegate::onMessageReceived(CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    if (!message)
        return;
    switch (message->getCmd()) {
    case FISH::CMD_LOGIN:
        readLogin(message);
        break;
    case FISH::CMD_ROOM_STATE:
        readRoomState(message);
        break;
    case FISH::CMD_PLAY:
        readPlayResult(message);
        break;
    case FISH::FISH_CMD_COIN_DEDUCT:
        callback->onCoinDeduct(itemFloat(message, 1));
        break;
    case FISH::CMD_NOTICE:
        readNotice(message);
        break;
    case FISH::CMD_WARNING:
        callback->showWarning(itemText(message, 0), false);
        break;
    case FISH::CMD_WARNING_EXIT:
        callback->showWarning(itemText(message, 0), true);
        break;
    default:
        break;
    }
}

void FISHGameDelegate::readLogin(CCMessage* message)
{
    playerInfo->setCoin(itemFloat(message, 1));
    playerInfo->setLoginText(itemText(message, 2));
    roomInfo->setRoomText(itemText(message, 4));
    roomInfo->setLoginValue(itemFloat(message, 5));
}

void FISHGameDelegate::readRoomState(CCMessage* message)
{
    roomInfo->setRoomState(itemInt(message, 0));
    roomInfo->setRoomText(itemText(message, 1));
    roomInfo->setShotCost(itemFloat(message, 2));
    int maxLevel = itemInt(message, 3);
    if (maxLevel < kLowestMaxLevel) {
        cocos2d::log("room state: maximum level %d counts as %d", maxLevel, kLowestMaxLevel);
        maxLevel = kLowestMaxLevel;
    }
    roomInfo->setMaxLevel(maxLevel);
    if (message->getItemCount() > 4)
        roomInfo->setFireInterval(itemFloat(message, 4));
    callback->onRoomState();
}

void FISHGameDelegate::readPlayResult(CCMessage* message)
{
    if (itemInt(message, 0) == 0)
        return; // the fish stays marked
    int fishId = itemInt(message, 1);
    float amount = itemFloat(message, 2);
    float extra = itemFloat(message, 3);
    float win = extra > 0.0f ? amount + extra : 0.0f;
    if (!std::isfinite(win)) {
        cocos2d::log("hit result: win %s counts as 0", toString(win).c_str());
        win = 0.0f;
    }
    callback->onPlayResult(fishId, amount, win);
}

void FISHGameDelegate::readNotice(CCMessage* message)
{
    CCMessage parts;
    parts.setFromText(-1, message->getItem(0), '#');
    callback->onNotice(validUtf8(parts.getItem(0)), cocos2d::toInt(parts.getItem(1)));
}

void FISHGameDelegate::onConnected()
{
    cocos2d::log("onConnected");
    sendLogin();
}

void FISHGameDelegate::onConnectTimeout()
{
    cocos2d::log("onConnectTimeout");
    warn("Connect_Timeout");
}

void FISHGameDelegate::onDisconnected()
{
    cocos2d::log("onDisconnected");
    warn("Disconnect");
}

void FISHGameDelegate::onExceptionCaught(int status)
{
    cocos2d::log("onExceptionCaught %d", status);
    warn("Connect_Error");
}

void FISHGameDelegate::warn(const char* key) { callback->showWarning(TextTable::getInstance()->getString(key), true); }

void FISHGameDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    sendCommand(FISH::CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
}

void FISHGameDelegate::sendHitFish(int kind, int fishId, int level, float cost)
{
    sendCommand(FISH::CMD_PLAY, {toString(fishId), toString(kind), toString(level), toWireNumber(cost)});
}

void FISHGameDelegate::sendHeartbeat() { sendCommand(FISH::CMD_HEARTBEAT, {}); }
void FISHGameDelegate::sendLeave() { sendCommand(FISH::CMD_LEAVE, {}); }
void FISHGameDelegate::sendNotice() { sendCommand(FISH::CMD_NOTICE, {}); }
void FISHGameDelegate::sendExtra() { sendCommand(FISH::CMD_EXTRA, {}); }
