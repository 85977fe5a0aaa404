/*
 * Reads the baccarat server messages into roomInfo and playerInfo, then tells the scene through
 * callback. A room-state message gives a full snapshot, including the history and its length;
 * later round results add to that history and keep it at the same length. Room state and round
 * result share parseRoundResult for the cards and money. The data is stored before the callback
 * runs, so the scene can read the new values from it.
 */
#include "BJL/BJLGameDelegate.h"

#include "base/ccLog.h"
#include "common/Cards/CardImages.h"

#include <algorithm>

using cocos2d::CCMessage;
using namespace betting;

namespace {

// A side's card codes: 0 means no card; at most three cards are kept.
void readSideCards(const std::string& text, std::vector<int>& cards)
{
    cards.clear();
    for (const std::string& piece : splitItemList(text, ',')) {
        int code = itemInt(piece);
        if (code == 0)
            continue;
        // Checked after the zero codes are skipped, so empty slots do not use up the three places.
        if (static_cast<int>(cards.size()) == kBaccaratMaxSideCards) {
            cocos2d::log("BJL round result: more than %d cards on a side, the rest ignored", kBaccaratMaxSideCards);
            break;
        }
        if (!isCardCode(code))
            cocos2d::log("BJL round result: card code %d is not a card, shown as the card back", code);
        // An invalid code is stored as 0 rather than dropped, so the side keeps its number of
        // cards.
        cards.push_back(isCardCode(code) ? code : 0);
    }
}

} // namespace

BJLGameDelegate::BJLGameDelegate(IBJLUISceneCallback* sceneCallback)
    : BettingGameDelegate(sceneCallback, BettingDelegateStyle{"BJL", false, 2})
{
}

BJLGameDelegate::~BJLGameDelegate() = default;

void BJLGameDelegate::onRoomStateMessage(CCMessage* message)
{
    int state = readRoomStateHead(message);
    parseAreaBetLeft(item(message, 6));
    parseOwnBets(item(message, 7));
    parsePointHistory(item(message, 8));
    setHistoryReversed(item(message, 9));
    // Each round takes two characters, so a 40-character history sets a capacity of 20 rounds. It
    // has to follow the history parsing above, whose text it measures.
    roomInfo.setHistoryCapacity(static_cast<int>(roomInfo.getHistoryText().size() / 2));
    if (stateHasBets(state)) {
        parseAreaTotals(item(message, 10));
        parseChipCounts<BJLRoomInfo, kBaccaratAreas>(roomInfo, item(message, 11), false);
    }
    // Only a room entered during the result phase has the round's outcome to read.
    if (state == STATE_RESULT)
        parseRoundResult(item(message, 12));
    if (callback)
        callback->onRoomState();
}

void BJLGameDelegate::onNewRoundMessage(CCMessage* message)
{
    readNewRoundHead(message);
    parseAreaBetLeft(item(message, 4));
    if (callback)
        callback->onNewRound();
}

void BJLGameDelegate::takeBetAmount(double amount)
{
    playerInfo.setGold(playerInfo.getGold() - amount);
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
    std::string points = item(message, 2);
    // A round whose result code or point pair is cut short has no winner the displays can trust:
    // neither the history strip nor the road map takes it.
    if (code.size() < 2 || points.size() < 2) {
        cocos2d::log("BJL round result: result code \"%s\" or point pair \"%s\" is too short, history unchanged",
                     code.c_str(), points.c_str());
        roomInfo.setWinner(WINNER_NONE);
    } else {
        // Reached only when both strings have two characters, so reading points[0] and points[1]
        // stays in range.
        addResultToHistory(code);
        int player = points[0] - '0';
        int banker = points[1] - '0';
        roomInfo.addPoints(player, banker);
        // Each point is one digit: "63" gives player 6 and banker 3, a player win, and "55" gives
        // a tie.
        roomInfo.setWinner(player > banker ? WINNER_PLAYER : player < banker ? WINNER_BANKER : WINNER_TIE);
    }
    // Runs for a short result code too, so the cards, winnings and balance are still updated.
    parseRoundResult(item(message, 3));
    if (callback)
        callback->onRoundResult();
}

// Drops the oldest rounds from the front until one more fits. With capacity 3, "aabbcc" plus "dd"
// becomes "bbccdd". A capacity of 0 means no trimming, so the history grows with each round.
void BJLGameDelegate::addResultToHistory(const std::string& code)
{
    std::string history = roomInfo.getHistoryText();
    size_t capacity = static_cast<size_t>(std::max(0, roomInfo.getHistoryCapacity()));
    // The window keeps the snapshot's size even after a history message of another length.
    if (capacity > 0)
        while (history.size() / 2 >= capacity)
            history.erase(0, 2);
    // Takes only the first two characters, since a longer code would shift the pairs after it.
    history.append(code, 0, 2);
    roomInfo.setHistoryText(history);
}

void BJLGameDelegate::parseAreaBetLeft(const std::string& text)
{
    parseAreaValues<kBaccaratAreas>(text, [this](int area, double v) { roomInfo.setAreaBetLeft(area, static_cast<float>(v)); });
}

void BJLGameDelegate::parseAreaTotals(const std::string& text)
{
    parseAreaValues<kBaccaratAreas>(text, [this](int area, double v) { roomInfo.setAreaTotal(area, static_cast<float>(v)); });
}

// Adds the pairs from last to first: "6374" adds 7 and 4, then 6 and 3. An odd character at the
// end is ignored, and an empty text adds nothing.
void BJLGameDelegate::parsePointHistory(const std::string& text)
{
    for (size_t i = text.size() / 2; i-- > 0;)
        roomInfo.addPoints(text[2 * i] - '0', text[2 * i + 1] - '0');
}

// The fields are split by semicolons and read by position: player cards, banker cards, the
// banker's win and fee, the player's own win and fee, then gold and score.
void BJLGameDelegate::parseRoundResult(const std::string& text)
{
    auto parts = splitItemList(text, ';');
    readSideCards(itemListPiece(parts, 0), roomInfo.playerCards);
    readSideCards(itemListPiece(parts, 1), roomInfo.bankerCards);
    roomInfo.setBankerWin(itemDouble(itemListPiece(parts, 2)));
    roomInfo.setBankerFee(itemDouble(itemListPiece(parts, 3)));
    roomInfo.setOwnWin(itemDouble(itemListPiece(parts, 4)));
    roomInfo.setOwnFee(itemDouble(itemListPiece(parts, 5)));
    // Replaces the balance instead of adding the win to it, so amounts taken off by takeBetAmount
    // are not counted twice.
    playerInfo.setGold(itemDouble(itemListPiece(parts, 6)));
    playerInfo.setScore(itemDouble(itemListPiece(parts, 7)));
}
