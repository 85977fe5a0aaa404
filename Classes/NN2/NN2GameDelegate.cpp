/*
 * Turns the table's server messages into room and player data, then tells the scene. A handler
 * reads message items by fixed position, stores them and calls the callback last, so the scene
 * finds the new data in place. The room state and the round result share parseHands. The bet
 * allowance comes from the login message, shrinks in takeBetAmount and is worked out again from
 * the gold in parseHands.
 */
#include "NN2/NN2GameDelegate.h"

#include "base/ccLog.h"
#include "common/Cards/CardImages.h"
#include "common/ToString.h"

using cocos2d::CCMessage;
using namespace betting;

NN2GameDelegate::NN2GameDelegate(INN2UISceneCallback* sceneCallback)
    : BettingGameDelegate(sceneCallback, BettingDelegateStyle{"NN2", true, 1})
{
}

NN2GameDelegate::~NN2GameDelegate() = default;

void NN2GameDelegate::readLoginExtras(CCMessage* message)
{
    playerInfo.setBetAllowance(itemDouble(item(message, 5)));
}

void NN2GameDelegate::onRoomStateMessage(CCMessage* message)
{
    int state = readRoomStateHead(message);
    parseTableTotal(item(message, 6));
    parseOwnBets(item(message, 7));
    setHistoryReversed(item(message, 8));
    // Must follow the line that stores the history: the capacity is the length of that text, so 20
    // entries give a capacity of 20.
    roomInfo.setHistoryCapacity(static_cast<int>(roomInfo.getHistoryText().size()));
    if (stateHasBets(state)) {
        parseAreaTotals(item(message, 9));
        parseChipCounts<NN2RoomInfo, kNiuniu2Areas>(roomInfo, item(message, 10), false);
    }
    // Hands are read from the snapshot in the result state alone; in other states the stored hands
    // stay untouched.
    if (state == STATE_RESULT)
        parseHands(item(message, 11));
    if (callback)
        callback->onRoomState();
}

void NN2GameDelegate::onNewRoundMessage(CCMessage* message)
{
    readNewRoundHead(message);
    parseTableTotal(item(message, 4));
    if (callback)
        callback->onNewRound();
}

std::string NN2GameDelegate::betRefusedText(int result)
{
    std::string text = getErrorText(result);
    if (result == 52)
        text += toString(playerInfo.getBetAllowance());
    return text;
}

void NN2GameDelegate::takeBetAmount(double amount)
{
    // The round bet must grow first because the allowance is computed from it. With 1000 gold and
    // no earlier bet, a bet of 100 gives (1000 - 2 x 100) / 2 = 400.
    playerInfo.setRoundBet(playerInfo.getRoundBet() + amount);
    playerInfo.setBetAllowance((playerInfo.getGold() - 2 * playerInfo.getRoundBet()) / 2);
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

void NN2GameDelegate::parseTableTotal(const std::string& text)
{
    roomInfo.setTableTotal(itemDouble(text));
}

void NN2GameDelegate::parseAreaTotals(const std::string& text)
{
    parseAreaValues<kNiuniu2Areas>(text, [this](int area, double v) { roomInfo.setAreaTotal(area, v); });
}

void NN2GameDelegate::addAreaTotals(const std::string& text)
{
    parseAreaValues<kNiuniu2Areas>(text, [this](int area, double v) { roomInfo.addAreaTotal(area, v); });
}

// Pieces split at ";" are the five hands, then banker win, banker fee, own win, own fee, gold and
// score at 5 to 10. Within a hand, "," values 0 to 4 are the cards, 5 is the type and 7 the win
// flag.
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
    // Half of the gold just stored, which equals takeBetAmount's formula with a round bet of 0.
    playerInfo.setBetAllowance(playerInfo.getGold() / 2);
    playerInfo.setScore(itemDouble(itemListPiece(parts, 10)));
}
