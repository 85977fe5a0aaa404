#include "NN2/NN2GameDelegate.h"

#include "BJL/BettingDelegateParts.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CardImages.h"
#include "common/CocosNet/CCMessage.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "common/WireNumber.h"

using cocos2d::CCMessage;
using namespace betting;

namespace {

std::string item(CCMessage* message, unsigned index)
{
    return message->getItem(index);
}

} // namespace

NN2GameDelegate::NN2GameDelegate(INN2UISceneCallback* sceneCallback) : callback(sceneCallback) {}

NN2GameDelegate::~NN2GameDelegate() = default;

void NN2GameDelegate::onConnected()
{
    cocos2d::log("onConnected");
    sendLogin();
}

void NN2GameDelegate::onConnectTimeout()
{
    cocos2d::log("onConnectTimeout");
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Connect_Timeout"), true);
}

void NN2GameDelegate::onDisconnected()
{
    cocos2d::log("onDisconnected");
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Disconnect"), true);
}

void NN2GameDelegate::onExceptionCaught(int status)
{
    cocos2d::log("onExceptionCaught %d", status);
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Connect_Error"), true);
}

void NN2GameDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
}

void NN2GameDelegate::sendLeaveTable() { sendCommand(CMD_LEAVE_TABLE, {}); }

void NN2GameDelegate::sendBet(int area, float chipValue)
{
    sendCommand(CMD_BET, {roomInfo.getRoundId(), std::to_string(area), toWireNumber(chipValue)});
}

void NN2GameDelegate::sendNotice() { sendCommand(CMD_NOTICE, {}); }
void NN2GameDelegate::sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }
void NN2GameDelegate::sendApplyBanker() { sendCommand(CMD_APPLY_BANKER, {}); }
void NN2GameDelegate::sendGetHistory() { sendCommand(CMD_HISTORY, {}); }
void NN2GameDelegate::sendGetPlayerList() { sendCommand(CMD_PLAYER_LIST, {}); }

void NN2GameDelegate::resetRound()
{
    roomInfo.resetRoundTables();
    playerInfo.clearOwnBets();
}

void NN2GameDelegate::clearRoundData()
{
    resetRound();
}

std::string NN2GameDelegate::getErrorText(int code) const
{
    return TextTable::getInstance()->getString(errorTextKey(code, true));
}

void NN2GameDelegate::onMessageReceived(CCMessage* message)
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
    case CMD_ROUND_RESULT: onRoundResultMessage(message); break;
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

void NN2GameDelegate::onLoginReply(CCMessage* message)
{
    clearRoundData();
    playerInfo.setLoginName(item(message, 0));
    playerInfo.setUserId(item(message, 1));
    playerInfo.setGold(itemDouble(item(message, 3)));
    playerInfo.setScore(itemDouble(item(message, 4)));
    playerInfo.setBetAllowance(itemDouble(item(message, 5)));
    if (callback)
        callback->onLogin();
}

void NN2GameDelegate::onRoomStateMessage(CCMessage* message)
{
    sendHeartbeat();
    roomInfo.setReconnected(cocos2d::toBool(message->getItem(0)) != 0.0f);
    int state = itemInt(item(message, 1));
    roomInfo.setGameState(state);
    roomInfo.setCountdown(static_cast<int>(itemFloat(item(message, 2))));
    roomInfo.setRoundId(item(message, 3));
    parseRoomConfig(roomInfo, item(message, 4));
    parseBankerInfo(roomInfo, item(message, 5));
    roomInfo.setBankerChanged(false);
    parseTableTotal(item(message, 6));
    parseOwnBets(item(message, 7));
    setHistoryReversed(item(message, 8));
    roomInfo.setHistoryCapacity(static_cast<int>(roomInfo.getHistoryText().size()));
    if (state == STATE_BETTING || state == STATE_BET_SYNC || state == STATE_RESULT) {
        parseAreaTotals(item(message, 9));
        parseChipCounts<NN2RoomInfo, kNiuniu2Areas>(roomInfo, item(message, 10), false);
    }
    if (state == STATE_RESULT)
        parseHands(item(message, 11));
    if (callback)
        callback->onRoomState();
}

void NN2GameDelegate::onNewRoundMessage(CCMessage* message)
{
    roomInfo.setGameState(STATE_NEW_ROUND);
    roomInfo.setCountdown(itemInt(item(message, 0)));
    roomInfo.setRoundId(item(message, 1));
    parseRoomConfig(roomInfo, item(message, 2));
    parseBankerInfo(roomInfo, item(message, 3));
    parseTableTotal(item(message, 4));
    if (callback)
        callback->onNewRound();
}

void NN2GameDelegate::onBetReply(CCMessage* message)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        std::string text = getErrorText(result);
        if (result == 52)
            text += toString(playerInfo.getBetAllowance());
        if (callback)
            callback->showWarning(text, false);
        return;
    }
    int area = itemInt(item(message, 1));
    if (!NN2RoomInfo::isArea(area)) {
        cocos2d::log("NN2 bet reply: area %d is no betting area, ignored", area);
        return;
    }
    // Read as a number: chips may be fractional.
    double amount = itemDouble(item(message, 2));
    playerInfo.setOwnBet(area, static_cast<float>(playerInfo.getOwnBet(area) + amount));
    playerInfo.setRoundBet(playerInfo.getRoundBet() + amount);
    playerInfo.setBetAllowance((playerInfo.getGold() - 2 * playerInfo.getRoundBet()) / 2);
    int chip = chipIndexOfAmount(roomInfo.chipValues, amount);
    if (chip >= 0 && callback)
        callback->onBetPlaced(area, chip);
}

void NN2GameDelegate::onBetUpdateMessage(CCMessage* message)
{
    parseTableTotal(item(message, 0));
    parseChipCounts<NN2RoomInfo, kNiuniu2Areas>(roomInfo, item(message, 2), true);
}

void NN2GameDelegate::onRoundResultMessage(CCMessage* message)
{
    roomInfo.setGameState(STATE_RESULT);
    roomInfo.setCountdown(itemInt(item(message, 0)));
    roomInfo.setResultCode(item(message, 1));
    parseHands(item(message, 2));
    if (callback)
        callback->onRoundResult();
}

void NN2GameDelegate::onApplyBankerReply(CCMessage* message)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        if (callback)
            callback->showWarning(getErrorText(result), false);
        return;
    }
    roomInfo.addBankerQueueId(playerInfo.getUserId());
    roomInfo.addBankerQueueGold(playerInfo.getGold());
    if (callback)
        callback->onApplyBanker();
}

void NN2GameDelegate::onBankerListMessage(CCMessage* message)
{
    int kind = itemInt(item(message, 0));
    fillBankerQueue(roomInfo, kind, item(message, 1));
    if (callback)
        callback->onBankerList(kind);
}

void NN2GameDelegate::onPlayerListReply(CCMessage* message, bool more)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        if (!more && callback)
            callback->showWarning(getErrorText(itemInt(item(message, 1))), false);
        return;
    }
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

void NN2GameDelegate::parseTableTotal(const std::string& text)
{
    roomInfo.setTableTotal(itemDouble(text));
}

void NN2GameDelegate::parseOwnBets(const std::string& text)
{
    parseAreaValues<kNiuniu2Areas>(text, [this](int area, double v) { playerInfo.setOwnBet(area, static_cast<float>(v)); });
}

void NN2GameDelegate::parseAreaTotals(const std::string& text)
{
    parseAreaValues<kNiuniu2Areas>(text, [this](int area, double v) { roomInfo.setAreaTotal(area, v); });
}

void NN2GameDelegate::addAreaTotals(const std::string& text)
{
    parseAreaValues<kNiuniu2Areas>(text, [this](int area, double v) { roomInfo.setAreaTotal(area, roomInfo.getAreaTotal(area) + v); });
}

void NN2GameDelegate::setHistoryReversed(const std::string& text)
{
    roomInfo.setHistoryText(reverseHistory(text, 1));
}

void NN2GameDelegate::parseHands(const std::string& text)
{
    auto parts = splitItemList(text, ';');
    for (int hand = 0; hand < kNiuniu2Hands; ++hand) {
        auto values = splitItemList(itemListPiece(parts, hand), ',');
        for (int j = 0; j < kNiuniu2HandCards; ++j) {
            int code = itemInt(itemListPiece(values, j));
            if (!isCardCode(code)) {
                cocos2d::log("NN2 hands: card code %d is not a card, shown as the card back", code);
                code = 0;
            }
            roomInfo.setHandCard(hand, j, code);
        }
        int type = itemInt(itemListPiece(values, 5));
        if (type < 0 || type > kNiuniu2MaxHandType) {
            cocos2d::log("NN2 hands: hand type %d is unknown, the hand is shown without a type", type);
            type = 0;
        }
        roomInfo.setHandType(hand, type);
        roomInfo.setHandWin(hand, cocos2d::toBool(itemListPiece(values, 7).c_str()) != 0.0f);
    }
    roomInfo.setBankerWin(itemDouble(itemListPiece(parts, 5)));
    roomInfo.setBankerFee(itemDouble(itemListPiece(parts, 6)));
    roomInfo.setOwnWin(itemDouble(itemListPiece(parts, 7)));
    roomInfo.setOwnFee(itemDouble(itemListPiece(parts, 8)));
    playerInfo.setGold(itemDouble(itemListPiece(parts, 9)));
    playerInfo.setBetAllowance(playerInfo.getGold() / 2);
    playerInfo.setScore(itemDouble(itemListPiece(parts, 10)));
}
