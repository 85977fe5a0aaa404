#include "BJL/BJLGameDelegate.h"

#include "BJL/BettingDelegateParts.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"

#include <algorithm>
#include "common/CardImages.h"
#include "common/CocosNet/CCMessage.h"
#include "common/TextTable.h"
#include "common/WireNumber.h"

using cocos2d::CCMessage;
using namespace betting;

namespace {

std::string item(CCMessage* message, unsigned index)
{
    return message->getItem(index);
}

// A side's card codes: 0 means no card; at most three cards are kept.
void readSideCards(const std::string& text, std::vector<int>& cards)
{
    cards.clear();
    for (const std::string& piece : splitItemList(text, ',')) {
        int code = itemInt(piece);
        if (code == 0)
            continue;
        if (static_cast<int>(cards.size()) == kBaccaratMaxSideCards) {
            cocos2d::log("BJL round result: more than %d cards on a side, the rest ignored", kBaccaratMaxSideCards);
            break;
        }
        if (!isCardCode(code))
            cocos2d::log("BJL round result: card code %d is not a card, shown as the card back", code);
        cards.push_back(isCardCode(code) ? code : 0);
    }
}

} // namespace

BJLGameDelegate::BJLGameDelegate(IBJLUISceneCallback* sceneCallback) : callback(sceneCallback) {}

BJLGameDelegate::~BJLGameDelegate() = default;

void BJLGameDelegate::onConnected()
{
    cocos2d::log("onConnected");
    sendLogin();
}

void BJLGameDelegate::onConnectTimeout()
{
    cocos2d::log("onConnectTimeout");
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Connect_Timeout"), true);
}

void BJLGameDelegate::onDisconnected()
{
    cocos2d::log("onDisconnected");
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Disconnect"), true);
}

void BJLGameDelegate::onExceptionCaught(int status)
{
    cocos2d::log("onExceptionCaught %d", status);
    if (callback)
        callback->showWarning(TextTable::getInstance()->getString("Connect_Error"), true);
}

void BJLGameDelegate::sendLogin()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
}

void BJLGameDelegate::sendLeaveTable() { sendCommand(CMD_LEAVE_TABLE, {}); }

void BJLGameDelegate::sendBet(int area, float chipValue)
{
    sendCommand(CMD_BET, {roomInfo.getRoundId(), std::to_string(area), toWireNumber(chipValue)});
}

void BJLGameDelegate::sendNotice() { sendCommand(CMD_NOTICE, {}); }
void BJLGameDelegate::sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }
void BJLGameDelegate::sendApplyBanker() { sendCommand(CMD_APPLY_BANKER, {}); }
void BJLGameDelegate::sendGetHistory() { sendCommand(CMD_HISTORY, {}); }
void BJLGameDelegate::sendGetPlayerList() { sendCommand(CMD_PLAYER_LIST, {}); }

void BJLGameDelegate::resetRound()
{
    roomInfo.resetRoundTables();
    playerInfo.clearOwnBets();
}

void BJLGameDelegate::clearRoundData()
{
    resetRound();
}

std::string BJLGameDelegate::getErrorText(int code) const
{
    return TextTable::getInstance()->getString(errorTextKey(code, false));
}

void BJLGameDelegate::onMessageReceived(CCMessage* message)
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

void BJLGameDelegate::onLoginReply(CCMessage* message)
{
    clearRoundData();
    playerInfo.setLoginName(item(message, 0));
    playerInfo.setUserId(item(message, 1));
    playerInfo.setGold(itemDouble(item(message, 3)));
    playerInfo.setScore(itemDouble(item(message, 4)));
    if (callback)
        callback->onLogin();
}

void BJLGameDelegate::onRoomStateMessage(CCMessage* message)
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
    parseAreaBetLeft(item(message, 6));
    parseOwnBets(item(message, 7));
    parsePointHistory(item(message, 8));
    setHistoryReversed(item(message, 9));
    roomInfo.setHistoryCapacity(static_cast<int>(roomInfo.getHistoryText().size() / 2));
    if (state == STATE_BETTING || state == STATE_BET_SYNC || state == STATE_RESULT) {
        parseAreaTotals(item(message, 10));
        parseChipCounts<BJLRoomInfo, kBaccaratAreas>(roomInfo, item(message, 11), false);
    }
    if (state == STATE_RESULT)
        parseRoundResult(item(message, 12));
    if (callback)
        callback->onRoomState();
}

void BJLGameDelegate::onNewRoundMessage(CCMessage* message)
{
    roomInfo.setGameState(STATE_NEW_ROUND);
    roomInfo.setCountdown(itemInt(item(message, 0)));
    roomInfo.setRoundId(item(message, 1));
    parseRoomConfig(roomInfo, item(message, 2));
    parseBankerInfo(roomInfo, item(message, 3));
    parseAreaBetLeft(item(message, 4));
    if (callback)
        callback->onNewRound();
}

void BJLGameDelegate::onBetReply(CCMessage* message)
{
    int result = itemInt(item(message, 0));
    if (result != 1) {
        if (callback)
            callback->showWarning(getErrorText(result), false);
        return;
    }
    int area = itemInt(item(message, 1));
    if (!BJLRoomInfo::isArea(area)) {
        cocos2d::log("BJL bet reply: area %d is no betting area, ignored", area);
        return;
    }
    // Read as a number: chips may be fractional.
    double amount = itemDouble(item(message, 2));
    playerInfo.setOwnBet(area, static_cast<float>(playerInfo.getOwnBet(area) + amount));
    playerInfo.setGold(playerInfo.getGold() - amount);
    int chip = chipIndexOfAmount(roomInfo.chipValues, amount);
    if (chip >= 0 && callback)
        callback->onBetPlaced(area, chip);
}

void BJLGameDelegate::onBetUpdateMessage(CCMessage* message)
{
    parseAreaBetLeft(item(message, 0));
    parseChipCounts<BJLRoomInfo, kBaccaratAreas>(roomInfo, item(message, 2), true);
}

void BJLGameDelegate::onRoundResultMessage(CCMessage* message)
{
    roomInfo.setGameState(STATE_RESULT);
    roomInfo.setCountdown(itemInt(item(message, 0)));
    std::string code = item(message, 1);
    roomInfo.setResultCode(code);
    addResultToHistory(code);
    std::string points = item(message, 2);
    if (points.size() >= 2) {
        int player = points[0] - '0';
        int banker = points[1] - '0';
        roomInfo.addPoints(player, banker);
        roomInfo.setWinner(player > banker ? WINNER_PLAYER : player < banker ? WINNER_BANKER : WINNER_TIE);
    } else {
        cocos2d::log("BJL round result: point pair \"%s\" is too short, ignored", points.c_str());
    }
    parseRoundResult(item(message, 3));
    if (callback)
        callback->onRoundResult();
}

void BJLGameDelegate::addResultToHistory(const std::string& code)
{
    if (code.size() < 2) {
        cocos2d::log("BJL round result: result code \"%s\" is too short, history unchanged", code.c_str());
        return;
    }
    std::string history = roomInfo.getHistoryText();
    size_t capacity = static_cast<size_t>(std::max(0, roomInfo.getHistoryCapacity()));
    // The window keeps the snapshot's size even after a history message of another length.
    if (capacity > 0)
        while (history.size() / 2 >= capacity)
            history.erase(0, 2);
    history.append(code, 0, 2);
    roomInfo.setHistoryText(history);
}

void BJLGameDelegate::onApplyBankerReply(CCMessage* message)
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

void BJLGameDelegate::onBankerListMessage(CCMessage* message)
{
    int kind = itemInt(item(message, 0));
    fillBankerQueue(roomInfo, kind, item(message, 1));
    if (callback)
        callback->onBankerList(kind);
}

void BJLGameDelegate::onPlayerListReply(CCMessage* message, bool more)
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

void BJLGameDelegate::parseAreaBetLeft(const std::string& text)
{
    parseAreaValues<kBaccaratAreas>(text, [this](int area, double v) { roomInfo.setAreaBetLeft(area, static_cast<float>(v)); });
}

void BJLGameDelegate::parseOwnBets(const std::string& text)
{
    parseAreaValues<kBaccaratAreas>(text, [this](int area, double v) { playerInfo.setOwnBet(area, static_cast<float>(v)); });
}

void BJLGameDelegate::parseAreaTotals(const std::string& text)
{
    parseAreaValues<kBaccaratAreas>(text, [this](int area, double v) { roomInfo.setAreaTotal(area, static_cast<float>(v)); });
}

void BJLGameDelegate::parsePointHistory(const std::string& text)
{
    for (size_t i = text.size() / 2; i-- > 0;)
        roomInfo.addPoints(text[2 * i] - '0', text[2 * i + 1] - '0');
}

void BJLGameDelegate::setHistoryReversed(const std::string& text)
{
    roomInfo.setHistoryText(reverseHistory(text, 2));
}

void BJLGameDelegate::parseRoundResult(const std::string& text)
{
    auto parts = splitItemList(text, ';');
    readSideCards(itemListPiece(parts, 0), roomInfo.playerCards);
    readSideCards(itemListPiece(parts, 1), roomInfo.bankerCards);
    roomInfo.setBankerWin(itemDouble(itemListPiece(parts, 2)));
    roomInfo.setBankerFee(itemDouble(itemListPiece(parts, 3)));
    roomInfo.setOwnWin(itemDouble(itemListPiece(parts, 4)));
    roomInfo.setOwnFee(itemDouble(itemListPiece(parts, 5)));
    playerInfo.setGold(itemDouble(itemListPiece(parts, 6)));
    playerInfo.setScore(itemDouble(itemListPiece(parts, 7)));
}
