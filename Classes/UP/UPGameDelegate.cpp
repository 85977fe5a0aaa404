/*
 * Receives the roulette's server messages, stores their values in the player and room records and
 * then notifies the scene. Messages that handleCommonMessage takes go no further; the others are
 * sorted by command to one reader each. Two flags follow a play: playWaiting lets one answer
 * through for each play sent, and betsSettled tells whether the server's gold already includes the
 * bets.
 */
#include "UP/UPGameDelegate.h"

#include "UP/UPNumbers.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/WireNumber.h"

using namespace oneplayer;

namespace {
// Any other status in item 0 of a play answer counts as a refusal.
constexpr int kAcceptedStatus = 1;
constexpr int kLastErrorCode = 4;
} // namespace

// Both records are created here and deleted in the destructor, so a pointer to either must not
// outlive the delegate.
UPGameDelegate::UPGameDelegate(IUPUISceneCallback* callback)
    : GameDelegate(callback), playerInfo(new UPPlayerInfo()), roomInfo(new UPRoomInfo())
{
}

UPGameDelegate::~UPGameDelegate()
{
    delete playerInfo;
    delete roomInfo;
}

bool UPGameDelegate::classifyResult(int number)
{
    UPNumberClasses c;
    if (!classifyNumber(number, c))
        return false;
    // The slots have a fixed order that readers of resultClasses rely on. A number that cannot be
    // classified returns earlier and leaves the previous classes in place.
    int* classes = roomInfo->resultClasses;
    classes[0] = c.number;
    classes[1] = c.size;
    classes[2] = c.colour;
    classes[3] = c.parity;
    classes[4] = c.dozen;
    classes[5] = c.column;
    return true;
}

std::string UPGameDelegate::getErrorText(int status) { return serverErrorText(status, kLastErrorCode); }

bool UPGameDelegate::sendPlay()
{
    // A play that cannot be sent waits for no answer.
    if (!sendCommand(CMD_PLAY, {joinWireNumbers(playerInfo->bets, UP_AREA_COUNT)}))
        return false;
    playWaiting = true;
    betsSettled = false;
    return true;
}

void UPGameDelegate::onMessageReceived(cocos2d::CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    if (handleCommonMessage(message))
        return;
    switch (message->getCmd()) {
    case CMD_LOGIN: readLogin(message); break;
    case CMD_ROOM_STATE: readRoomState(message); break;
    case CMD_PLAY: readPlayResult(message); break;
    case CMD_GOLD_UPDATE: readGoldUpdate(message); break;
    default: break;
    }
}

void UPGameDelegate::readLogin(cocos2d::CCMessage* message)
{
    resetRound();
    playerInfo->setLoginText0(itemText(message, 0));
    playerInfo->setGold(itemDouble(message, 1));
    playerInfo->setPlayerId(itemText(message, 2));
    roomInfo->setRoomName(itemText(message, 4));
    roomInfo->setLoginValue5(itemFloat(message, 5));
    // The scene is told last, when the records already hold the new values.
    callback->onLogin();
}

void UPGameDelegate::readRoomState(cocos2d::CCMessage* message)
{
    sendHeartbeat();
    roomInfo->setRoomValue3(itemDouble(message, 3));
    // A fixed UP_CHIP_COUNT pieces are read, however many the item holds.
    auto chips = splitItemList(message->getItem(4), ',');
    for (int i = 0; i < UP_CHIP_COUNT; ++i)
        roomInfo->setChipValue(i, cocos2d::toFloat(itemListPiece(chips, static_cast<size_t>(i)).c_str()));
    roomInfo->setTotalLimit(itemDouble(message, 5));
    roomInfo->setAreaLimit(itemDouble(message, 6));
    // Bound: the count draws numbers and makes list lines, so 0 to kMaxHistoryCount.
    roomInfo->setHistoryCount(boundedCount(itemInt(message, 7), kMaxHistoryCount, "roulette history count"));
    double resultTime = itemDouble(message, 8);
    // Written as a negated range so that NaN fails it too; NaN and negative times become 0, larger
    // ones the maximum.
    if (!(resultTime >= 0 && resultTime <= kMaxResultSeconds)) {
        cocos2d::log("roulette: result time %g cut to 0..%g seconds", resultTime, kMaxResultSeconds);
        resultTime = resultTime > kMaxResultSeconds ? kMaxResultSeconds : 0.0;
    }
    roomInfo->setResultTime(resultTime);
    callback->onRoomState();
}

void UPGameDelegate::readPlayResult(cocos2d::CCMessage* message)
{
    if (!playWaiting) {
        cocos2d::log("roulette: play result with no play waiting, ignored");
        return;
    }
    // Cleared before the callbacks, so a play sent from inside one keeps its own waiting flag.
    playWaiting = false;
    int status = itemInt(message, 0);
    if (status != kAcceptedStatus) {
        callback->onPlayRefused(getErrorText(status));
        return;
    }
    int number = itemInt(message, 1);
    // A number out of range is only flagged and logged; the win and gold are still taken over.
    resultInRange = classifyResult(number);
    if (!resultInRange)
        cocos2d::log("roulette: result number %d is outside 0 to 36", number);
    betsSettled = true;
    playerInfo->setPlayValue2(itemDouble(message, 2));
    playerInfo->setWinAmount(itemDouble(message, 3));
    // The score adds up over plays, while the gold is replaced by the server's amount.
    playerInfo->setScore(playerInfo->getScore() + playerInfo->getWinAmount());
    playerInfo->setGold(itemDouble(message, 4));
    callback->onPlayResult();
}

// If the server reports 500 with bets of 80 unsettled, the gold becomes 420; once settled it stays
// 500.
void UPGameDelegate::readGoldUpdate(cocos2d::CCMessage* message)
{
    // The server's gold holds the round's bets once its result has settled them; before that the
    // bets on the table are still to come off it.
    playerInfo->setGold(itemDouble(message, 0) - (betsSettled ? 0.0 : playerInfo->getTotalBet()));
    playerInfo->setGoldValue1(itemDouble(message, 1));
    callback->onGoldUpdate();
}
