/*
 * Translates between the server's item lists and the game's records. An incoming command is
 * dispatched by its number, its items are stored in the records or the line evaluator, and only
 * then is the scene told, because the scene reads the new values back through the getters. The
 * ranking is the exception: it is kept in no record and goes straight to the rank handler.
 * Requests change nothing locally; their effect comes with the server's answer, which for spins,
 * bonus runs, dice and part switches arrives under the same command number.
 */
#include "Shuihu/SHuGameDelegate.h"

#include "Shuihu/ShuihuProtocol.h"
#include "Shuihu/ShuihuTables.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SendCommand.h"
#include "common/GameUI/ItemList.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"

#include <cmath>
#include <cstdio>
#include <ctime>

using namespace shuihu;

namespace {

std::string item(cocos2d::CCMessage* message, unsigned index) { return message->getItem(index); }
int itemInt(const std::string& text) { return cocos2d::toInt(text.c_str()); }
// Amounts that are not finite read as 0, so no label or conversion meets an infinity.
float itemFloat(const std::string& text) { return static_cast<float>(oneplayer::finiteOrZero(cocos2d::toFloat(text.c_str()))); }
// Gold amounts are read as doubles because a float holds whole numbers exactly only up to
// 16,777,216; wins and rates go through itemFloat.
double itemDouble(const std::string& text) { return oneplayer::finiteOrZero(cocos2d::toDouble(text.c_str())); }
using oneplayer::itemText;

// The latest second the ranking shows as a date: the end of the year 9999.
constexpr double kLastRankSecond = 253402300799.0;
constexpr int kRingCellsCount = kRingCells;

} // namespace

// The delegate owns the records and the evaluator, so the pointers its getters hand out end with
// it.
SHuGameDelegate::SHuGameDelegate(IShuihuSceneCallback* sceneCallback)
    : GameDelegate(sceneCallback),
      roomInfo(new ShuihuRoomInfo()),
      maliInfo(new MaliGameInfo()),
      bibeiInfo(new BibeiGameInfo()),
      playerInfo(new ShuihuPlayerInfo()),
      evaluator(new ShuihuLineEvaluator())
{
    evaluator->loadLines(SHUIHU_LINES);
    evaluator->loadPrizeTables(SHUIHU_LINE_ODDS, SHUIHU_FULL_SCREEN_PRIZES, SHUIHU_SPECIAL_MULTIPLES);
    evaluator->loadSpecialSets(SHUIHU_ARMS_ICONS, SHUIHU_MEN_ICONS, kWildIcon);
    // The clock, or the seed a test pinned.
    cocos2d::seedCRand();
    // Comes after the seeding, so a pinned seed already holds when the grid is made.
    evaluator->makeIdleGrid();
}

// The delegate interface's destructor takes it off the socket server.
SHuGameDelegate::~SHuGameDelegate() = default;

void SHuGameDelegate::onMessageReceived(cocos2d::CCMessage* message)
{
    cocos2d::log("onMessageReceived");
    switch (message->getCmd()) {
    case CMD_LOGIN: onLoginMessage(message); break;
    case CMD_ROOM_STATE: onRoomStateMessage(message); break;
    case SHUIHU_CMD_PART_SWITCH:
        // Stored before the callback, since the scene's onPartSwitch compares this name to choose
        // between the double-up and the slot.
        roomInfo->setPartName(itemText(message, 0));
        playerInfo->setGoldAndCredits(itemDouble(item(message, 1)));
        callback->onPartSwitch();
        break;
    case CMD_PLAY: onPlayMessage(message); break;
    case SHUIHU_CMD_MALI_SPIN: onMaliSpinMessage(message); break;
    case SHUIHU_CMD_MALI_START:
        playerInfo->setMaliGames(itemInt(item(message, 0)));
        callback->onMaliStart();
        break;
    case SHUIHU_CMD_DICE: onDiceMessage(message); break;
    case SHUIHU_CMD_RANK: onRankMessage(message); break;
    case SHUIHU_CMD_PRIZE_BROADCAST: onPrizeMessage(message); break;
    case CMD_NOTICE: onNoticeMessage(message); break;
    default: handleCommonMessage(message); break;
    }
}

void SHuGameDelegate::onLoginMessage(cocos2d::CCMessage* message)
{
    playerInfo->setUserId(itemInt(item(message, 0)));
    const double gold = itemDouble(item(message, 1));
    playerInfo->setGold(gold);
    // The same amount goes into both fields; later messages update the gold but leave the start
    // gold as it was at login.
    playerInfo->setStartGold(gold);
    roomInfo->setRoomName(itemText(message, 4));
    roomInfo->setLoginValue(itemFloat(item(message, 5)));
    callback->onLogin();
}

void SHuGameDelegate::onRoomStateMessage(cocos2d::CCMessage* message)
{
    roomInfo->setRoomCode(itemInt(item(message, 0)));
    roomInfo->setRoomName(itemText(message, 1));
    const float rate = itemFloat(item(message, 2));
    roomInfo->setUnitRate(rate);
    playerInfo->setRate(rate);
    // The login stored the gold alone. It is passed on again here, once the rate is known, to
    // bring the credits in line.
    playerInfo->setGoldAndCredits(playerInfo->getGold());
    callback->onRoomState();
}

void SHuGameDelegate::onPlayMessage(cocos2d::CCMessage* message)
{
    // Exactly 15 cells are read; surplus values are ignored and missing ones read as 0.
    const std::vector<std::string> icons = splitItemList(item(message, 0), ',');
    for (int cell = 0; cell < kCells; ++cell)
        evaluator->setCell(cell, itemInt(itemListPiece(icons, static_cast<size_t>(cell))));
    playerInfo->setLastWin(itemFloat(item(message, 1)));
    playerInfo->setGoldAndCredits(itemDouble(item(message, 2)));
    playerInfo->setMaliGames(itemInt(item(message, 3)));
    // Needs all 15 cells in place, and must run before the callback, which starts the reels in the
    // slot layer.
    evaluator->evaluate();
    callback->onPlayResult();
}

void SHuGameDelegate::onMaliSpinMessage(cocos2d::CCMessage* message)
{
    const std::vector<std::string> icons = splitItemList(item(message, 0), ',');
    for (int i = 0; i < 4; ++i)
        maliInfo->setIcon(i, checkedIcon(itemInt(itemListPiece(icons, static_cast<size_t>(i))), "bonus reel"));
    maliInfo->setRoundValue(itemInt(item(message, 1)));
    int stop = itemInt(item(message, 2));
    if (stop < 0 || stop >= kRingCellsCount) {
        // C++ remainders keep the sign of the dividend, hence the added 24 and the second
        // remainder: -1 gives -1, then 23; 25 gives 1, then 25, then 1.
        const int reduced = ((stop % kRingCellsCount) + kRingCellsCount) % kRingCellsCount;
        cocos2d::log("shuihu: bonus stop position %d is outside 0 to 23, read as %d", stop, reduced);
        stop = reduced;
    }
    maliInfo->setStopPosition(stop);
    const float roundWin = itemFloat(item(message, 3));
    maliInfo->setRoundWin(roundWin);
    maliInfo->setTotalWin(itemFloat(item(message, 4)));
    // Bonus wins add up on top of the spin's win, where a play or dice result replaces it: a spin
    // win of 50 and rounds of 10 and 20 leave 80.
    playerInfo->setLastWin(playerInfo->getLastWin() + roundWin);
    playerInfo->setGoldAndCredits(itemDouble(item(message, 5)));
    playerInfo->setMaliGames(itemInt(item(message, 6)));
    callback->onMaliResult();
}

void SHuGameDelegate::onDiceMessage(cocos2d::CCMessage* message)
{
    const std::vector<std::string> dice = splitItemList(item(message, 0), ',');
    bibeiInfo->setDie(0, itemInt(itemListPiece(dice, 0)));
    bibeiInfo->setDie(1, itemInt(itemListPiece(dice, 1)));
    bibeiInfo->setResult(itemInt(item(message, 1)));
    playerInfo->setLastWin(itemFloat(item(message, 2)));
    playerInfo->setGoldAndCredits(itemDouble(item(message, 3)));
    playerInfo->setUpMultiple(1.0f);
    callback->onDiceResult();
}

std::string SHuGameDelegate::rankTime(double seconds)
{
    // The range is checked before the cast, because converting a double that does not fit the
    // integer type is undefined. NaN needs isfinite, as it passes both comparisons.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kLastRankSecond)
        return std::string();
    const std::time_t time = static_cast<std::time_t>(static_cast<long long>(seconds));
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::string();
    char text[64];
    // Only hours and minutes are padded, as in "2024-3-5 07:09".
    std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

void SHuGameDelegate::onRankMessage(cocos2d::CCMessage* message)
{
    // The records are as many as one message holds (under 1024 characters, so a few hundred at
    // most); every one of them is listed.
    std::vector<std::string> names;
    std::vector<std::string> golds;
    std::vector<std::string> times;
    const std::string ranking = item(message, 0);
    if (!ranking.empty()) {
        for (const std::string& record : splitItemList(ranking, ';')) {
            // A closing or doubled ';' yields an empty record, which would otherwise show as a
            // blank row.
            if (record.empty())
                continue;
            const std::vector<std::string> fields = splitItemList(record, '#');
            // Each record adds one entry to every list, even when fields are missing, so an index
            // means the same player in all three.
            names.push_back(validUtf8(itemListPiece(fields, 0)));
            golds.push_back(validUtf8(itemListPiece(fields, 1)));
            // Read without itemDouble, which would turn a value that is not finite into 0 and so
            // into a 1970 date; rankTime returns an empty text for it.
            times.push_back(rankTime(cocos2d::toDouble(itemListPiece(fields, 2).c_str())));
        }
    }
    // An empty ranking is passed on too, as three empty lists. The test matters because calling an
    // empty std::function throws.
    if (rankHandler)
        rankHandler(names, golds, times);
}

// Only the format is scanned, never the inserted text, so a name containing "%s" appears as it is.
// "%s won %s" with the single text "A" gives "A won ".
std::string SHuGameDelegate::fillMarks(const std::string& format, const std::vector<std::string>& texts)
{
    std::string filled;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next < texts.size())
                filled += texts[next];
            ++next;
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

void SHuGameDelegate::onPrizeMessage(cocos2d::CCMessage* message)
{
    // Item 1 is the winner's user id; the player's own prize is not announced to them.
    if (itemInt(item(message, 1)) == playerInfo->getUserId())
        return;
    const std::string format = TextTable::getInstance()->getString("Shuihu_prize");
    callback->showWarning(fillMarks(format, {itemText(message, 2), itemText(message, 0), itemText(message, 3)}));
}

void SHuGameDelegate::onNoticeMessage(cocos2d::CCMessage* message)
{
    // The notice text ends at the first '#', and the count follows it.
    const std::vector<std::string> fields = splitItemList(item(message, 0), '#');
    callback->onNotice(validUtf8(itemListPiece(fields, 0)), itemInt(itemListPiece(fields, 1)));
}

// The layer changes when the server answers, not here.
void SHuGameDelegate::sendPartRequest(const std::string& name) { sendCommand(SHUIHU_CMD_PART_SWITCH, {name}); }

void SHuGameDelegate::sendSpin(int level)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", level);
    sendCommand(CMD_PLAY, {text, "9"});
}

void SHuGameDelegate::sendMaliNext() { sendCommand(SHUIHU_CMD_MALI_SPIN, {}); }

void SHuGameDelegate::sendDiceBet(float stake, int choice)
{
    char stakeText[64];
    char choiceText[16];
    // Six decimals are sent, so 2.5 goes out as "2.500000". The largest float needs 39 digits
    // before the point, which still fits in 64 characters.
    std::snprintf(stakeText, sizeof stakeText, "%f", static_cast<double>(stake));
    std::snprintf(choiceText, sizeof choiceText, "%d", choice);
    sendCommand(SHUIHU_CMD_DICE, {stakeText, choiceText});
}

// The answer reaches the rank handler through onRankMessage.
void SHuGameDelegate::sendRankRequest() { sendCommand(SHUIHU_CMD_RANK, {}); }
void SHuGameDelegate::sendNotice() { sendCommand(CMD_NOTICE, {}); }
