/*
 * Turns the server's messages into player and room values and scene callbacks, and sends the
 * client's requests. onMessageReceived picks a reader by command; the reader takes items by
 * position, stores what it needs and then, where the scene must act, calls it. Every amount goes
 * through one parser, so the rest of the game gets finite, bounded floats. A new connection
 * answers with the login, and the connection failures handled here all end in a warning that
 * leaves the game.
 */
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

#include <algorithm>
#include <cmath>

using cocos2d::CCMessage;

namespace {
int itemInt(CCMessage* message, unsigned index) { return cocos2d::toInt(message->getItem(index)); }
std::string itemText(CCMessage* message, unsigned index) { return validUtf8(message->getItem(index)); }
} // namespace

float FISHGameDelegate::amount(const std::string& text, const char* what)
{
    const double value = cocos2d::toDouble(text.c_str());
    // This test must come before the bound: NaN compares false with everything and would slip past
    // the next check. An infinity also ends here and counts as 0, not as the bound.
    if (!std::isfinite(value)) {
        cocos2d::log("fishing: %s \"%s\" is no amount and counts as 0", what, cutUtf8(text, 32).c_str());
        return 0.0f;
    }
    // The sign survives the bound: -2000000000 becomes -1000000000.
    if (std::fabs(value) > kMostAmount) {
        const double bounded = value < 0 ? -kMostAmount : kMostAmount;
        cocos2d::log("fishing: %s %s counts as %s", what, amountText(value).c_str(), amountText(bounded).c_str());
        return static_cast<float>(bounded);
    }
    return static_cast<float>(value);
}

float FISHGameDelegate::amountItem(CCMessage* message, unsigned index, const char* what)
{
    return amount(message->getItem(index), what);
}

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
        callback->onCoinDeduct(amountItem(message, 1, "coin deduction"));
        break;
    case FISH::CMD_NOTICE:
        readNotice(message);
        break;
    case FISH::CMD_WARNING:
        // The flag tells the scene whether the warning ends the game; the two warning commands
        // differ in nothing else.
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
    playerInfo->setCoin(amountItem(message, 1, "login coin"));
    playerInfo->setLoginText(itemText(message, 2));
    // Room text has two sources: a later room state overwrites what the login stored here.
    roomInfo->setRoomText(itemText(message, 4));
    roomInfo->setLoginValue(amountItem(message, 5, "login value"));
}

void FISHGameDelegate::readRoomState(CCMessage* message)
{
    roomInfo->setRoomState(itemInt(message, 0));
    roomInfo->setRoomText(itemText(message, 1));
    // A cost of 0 or less would make shots free or pay for them: such a value is refused and the
    // room keeps its cost.
    const float cost = amountItem(message, 2, "shot cost");
    // An unreadable cost has already become 0 in amount, so it is refused here as well.
    if (cost > 0.0f)
        roomInfo->setShotCost(cost);
    else
        cocos2d::log("room state: shot cost %s refused, shots still cost %s", amountText(cost).c_str(),
                     amountText(roomInfo->getShotCost()).c_str());
    int maxLevel = itemInt(message, 3);
    if (maxLevel < kLowestMaxLevel) {
        cocos2d::log("room state: maximum level %d counts as %d", maxLevel, kLowestMaxLevel);
        maxLevel = kLowestMaxLevel;
    }
    roomInfo->setMaxLevel(maxLevel);
    // The interval is an optional fifth item; a shorter message leaves the room's present one in
    // force.
    if (message->getItemCount() > 4)
        roomInfo->setFireInterval(boundedFireInterval(cocos2d::toDouble(message->getItem(4))));
    // This call comes last because the scene reads the maximum level and the fire interval back
    // from roomInfo while handling it.
    callback->onRoomState();
}

void FISHGameDelegate::readPlayResult(CCMessage* message)
{
    if (itemInt(message, 0) == 0)
        return; // the fish stays marked
    int fishId = itemInt(message, 1);
    float base = amountItem(message, 2, "hit amount");
    float extra = amountItem(message, 3, "hit extra");
    float win = 0.0f;
    // A win counts only with a positive extra: base 50 and extra 150 give 200, while base 50 and
    // extra 0 give 0. The sum is taken in double and bounded again, since two amounts at the limit
    // would add up to twice it.
    if (extra > 0.0f) {
        const double sum = static_cast<double>(base) + extra;
        win = static_cast<float>(std::min(kMostAmount, std::max(-kMostAmount, sum)));
    }
    callback->onPlayResult(fishId, base, win);
}

float FISHGameDelegate::boundedFireInterval(double seconds)
{
    // NaN has to leave before the clamp, where std::max would turn it into the shortest interval
    // and so the fastest fire.
    if (!std::isfinite(seconds)) {
        cocos2d::log("room state: fire interval is no number, %g s kept", static_cast<double>(roomInfo->getFireInterval()));
        return roomInfo->getFireInterval();
    }
    // For example 0.01 becomes 0.05 and 60 becomes 5.
    const double bounded = std::min(kLongestFireInterval, std::max(kShortestFireInterval, seconds));
    if (bounded != seconds)
        cocos2d::log("room state: fire interval %g s counts as %g s", seconds, bounded);
    return static_cast<float>(bounded);
}

void FISHGameDelegate::readNotice(CCMessage* message)
{
    CCMessage parts;
    // The first item is itself a list split at '#': "Hello#3" gives the text "Hello" and the count
    // 3.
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

// Passing true makes each connection failure end in leaving the game once the warning is answered.
void FISHGameDelegate::warn(const char* key) { callback->showWarning(TextTable::getInstance()->getString(key), true); }

void FISHGameDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    // The server tells these fields apart by position alone, so their order is part of the
    // message.
    sendCommand(FISH::CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
}

void FISHGameDelegate::sendHitFish(int kind, int fishId, int level, float cost)
{
    // The fish id goes out before the kind, the reverse of the parameter order. Both are integers,
    // so the compiler would not notice a swap.
    sendCommand(FISH::CMD_PLAY, {toString(fishId), toString(kind), toString(level), toWireNumber(cost)});
}

void FISHGameDelegate::sendHeartbeat() { sendCommand(FISH::CMD_HEARTBEAT, {}); }
void FISHGameDelegate::sendLeave() { sendCommand(FISH::CMD_LEAVE, {}); }
void FISHGameDelegate::sendNotice() { sendCommand(FISH::CMD_NOTICE, {}); }
void FISHGameDelegate::sendExtra() { sendCommand(FISH::CMD_EXTRA, {}); }
