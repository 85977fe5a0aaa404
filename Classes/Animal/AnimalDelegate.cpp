/*
 * Stores the server's messages in AnimalData and reports each to the scene, and sends the round's
 * bets the other way. Data is written before the callback runs, because the scene's handlers read
 * it back from the same object. A message taken by the common handler never reaches the switch
 * here.
 */
#include "Animal/AnimalDelegate.h"

#include "common/ItemList.h"
#include "common/WireNumber.h"
#include "common/ServerValues.h"
#include "common/Wheel/WheelBets.h"
#include "common/Wheel/WheelHistory.h"

namespace Animal {

using namespace oneplayer;

std::string AnimalDelegate::betsItem()
{
    // Areas count from 1 and the array from 0, so area 11 lands in amounts[10].
    float amounts[kAreas];
    for (int area = 1; area <= kAreas; ++area)
        amounts[area - 1] = data.getBet(area);
    return joinWireNumbers(amounts, kAreas);
}

void AnimalDelegate::sendBet()
{
    sendCommand(CMD_PLAY, {betsItem()});
}

void AnimalDelegate::onMessageReceived(cocos2d::CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    if (!message || handleCommonMessage(message))
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: onLoginReply(message); break;
    case CMD_ROOM_STATE: onRoomState(message); break;
    case CMD_PLAY: onPlayReply(message); break;
    default: break;
    }
}

void AnimalDelegate::onLoginReply(cocos2d::CCMessage* message)
{
    data.setLoginText(itemText(message, 0));
    data.setGold(itemDouble(message, 1));
    data.setStartGold(itemDouble(message, 1));
    data.setUserId(itemText(message, 2));
    data.setRoomName(itemText(message, 4));
    data.setServiceRate(itemFloat(message, 5));
    callback->onLogin();
}

void AnimalDelegate::onRoomState(cocos2d::CCMessage* message)
{
    data.setRoomText(itemText(message, 0));
    data.setRoomName(itemText(message, 1));
    data.setRoomValue2(itemFloat(message, 2));
    data.setRoomValue3(itemFloat(message, 3));
    // Whole denominations; chips the list does not carry are 0 (and stay disabled).
    auto values = splitItemList(message->getItem(4), ',');
    float chips[kChips] = {};
    for (int k = 0; k < kChips; ++k)
        chips[k] = static_cast<float>(cocos2d::toInt(itemListPiece(values, static_cast<size_t>(k)).c_str()));
    data.setChipValues(chips);
    data.setTotalLimit(itemFloat(message, 5));
    data.setAreaLimit(itemFloat(message, 6));
    // Bounded here because the board hands this count straight to the history's seedRandom.
    data.setHistoryCount(boundedCount(itemInt(message, 7), wheel::kMostSeededResults, "Animal history count"));
    float resultTime = itemFloat(message, 8);
    // A time of zero or less becomes 3 seconds; the scene keeps the result panel open this long.
    data.setResultTime(resultTime > 0 ? resultTime : 3.0f);
    callback->onRoomState();
}

void AnimalDelegate::onPlayReply(cocos2d::CCMessage* message)
{
    // A refusal stores nothing, so the last round's result, wins and gold stay as they were.
    if (itemInt(message, 0) == 0) {
        callback->onPlayRefused();
        return;
    }
    data.setResult(itemInt(message, 1));
    data.setTotalBet(itemFloat(message, 2));
    data.setRoundWin(itemDouble(message, 3));
    // Summed here from the round's win, which must be stored first: 50 so far and a win of 20 give
    // 70. Gold is replaced by the server's figure instead.
    data.setTotalWin(data.getTotalWin() + data.getRoundWin());
    data.setGold(itemDouble(message, 4));
    callback->onPlayResult();
}

} // namespace Animal
