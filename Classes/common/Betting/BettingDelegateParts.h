#pragma once
#include "base/ccLog.h"
// The parts of message handling that the baccarat and hundred-player Niu Niu delegates share,
// written once over their room types.
#include "common/Betting/BettingProtocol.h"
#include "common/CocosNet/CCMessage.h"
#include "common/GameUI/ItemList.h"
#include "common/SendCommand.h"
#include "common/TextTable.h"

#include <initializer_list>
#include <string>
#include "common/ServerValues.h"

namespace betting {

inline int itemInt(const std::string& text) { return cocos2d::toInt(text.c_str()); }
inline double itemDouble(const std::string& text) { return cocos2d::toDouble(text.c_str()); }
inline float itemFloat(const std::string& text) { return cocos2d::toFloat(text.c_str()); }

using ::sendCommand;

// The first chip index whose value equals the amount (as floats), or -1.
int chipIndexOfAmount(const float (&chipValues)[kChipCount], double amount);

// Room configuration record: "#" fields, chip values in field 7.
template <class Room> void parseRoomConfig(Room& room, const std::string& text)
{
    auto fields = splitItemList(text, '#');
    room.setRoomName(itemListPiece(fields, 0));
    room.setRoomParam1(itemFloat(itemListPiece(fields, 1)));
    room.setRoomParam2(itemFloat(itemListPiece(fields, 2)));
    room.setRoomParam3(static_cast<float>(itemDouble(itemListPiece(fields, 3))));
    room.setRoomParam4(itemInt(itemListPiece(fields, 4)));
    room.setRoomParam5(itemInt(itemListPiece(fields, 5)));
    room.setRoomParam6(itemInt(itemListPiece(fields, 6)));
    auto chips = splitItemList(itemListPiece(fields, 7), ',');
    for (int i = 0; i < kChipCount; ++i)
        room.setChipValue(i, itemFloat(itemListPiece(chips, i)));
    room.setBankerLimit(itemDouble(itemListPiece(fields, 8)));
    room.setPlayerLimit(itemDouble(itemListPiece(fields, 9)));
    room.setAreaLimit(itemDouble(itemListPiece(fields, 10)));
    room.setRoomParam11(itemInt(itemListPiece(fields, 11)));
    room.setApplyBankerIntervalMs(itemFloat(itemListPiece(fields, 12)));
    room.setPlayerListIntervalMs(itemFloat(itemListPiece(fields, 13)));
}

// Banker record: id ("-9" the house), gold, rounds, result; notes whether the banker changed.
template <class Room> void parseBankerInfo(Room& room, const std::string& text)
{
    auto fields = splitItemList(text, '#');
    std::string id = itemListPiece(fields, 0);
    if (id == kHouseBankerId)
        id = TextTable::getInstance()->getString("bjl_system_is_banker");
    room.setBankerChanged(id != room.getBankerName());
    room.setBankerName(id);
    room.setBankerGold(itemDouble(itemListPiece(fields, 1)));
    room.setBankerRounds(serverInt(itemFloat(itemListPiece(fields, 2)), "banker rounds"));
    room.setBankerResult(itemDouble(itemListPiece(fields, 3)));
}

// Per-area records ";" of six chip counts ",": replaces the counts, or adds to them.
template <class Room, int Areas> void parseChipCounts(Room& room, const std::string& text, bool add)
{
    auto records = splitItemList(text, ';');
    for (int area = 0; area < Areas; ++area) {
        auto counts = splitItemList(itemListPiece(records, area), ',');
        for (int chip = 0; chip < kChipCount; ++chip) {
            const int n = itemInt(itemListPiece(counts, chip)); // toInt saturates
            room.setChipCount(area, chip, add ? saturatingAdd(room.getChipCount(area, chip), n) : n);
        }
    }
}

// Per-area values ",".
template <int Areas, class Setter> void parseAreaValues(const std::string& text, Setter set)
{
    auto values = splitItemList(text, ',');
    for (int area = 0; area < Areas; ++area)
        set(area, itemDouble(itemListPiece(values, area)));
}

// Banker queue: records ";" of two values ","; kind 1 holds gold amounts, other kinds texts.
template <class Room> void fillBankerQueue(Room& room, int kind, const std::string& text)
{
    room.bankerQueueIds.clear();
    room.bankerQueueGold.clear();
    room.bankerQueueTexts.clear();
    for (const std::string& record : splitItemList(text, ';')) {
        auto values = splitItemList(record, ',');
        const std::string& id = itemListPiece(values, 0);
        if (id.empty())
            continue;
        room.addBankerQueueId(id);
        if (kind == 1)
            room.addBankerQueueGold(itemDouble(itemListPiece(values, 1)));
        else
            room.addBankerQueueText(itemListPiece(values, 1));
    }
}

// The players a list shows at most: a room's list panel is read by scrolling, and a server that
// sends more (without end, in many messages) would otherwise grow it and its rows without bound.
constexpr size_t kMostListedPlayers = 500;

// Player list records ";" of an id and a text ","; records with an empty id are skipped.
template <class Room> void appendPlayerList(Room& room, const std::string& text)
{
    for (const std::string& record : splitItemList(text, ';')) {
        auto values = splitItemList(record, ',');
        const std::string& id = itemListPiece(values, 0);
        if (id.empty())
            continue;
        if (room.playerListIds.size() >= kMostListedPlayers) {
            cocos2d::log("player list: more than %zu players; the rest are not listed", kMostListedPlayers);
            return;
        }
        room.addPlayerListId(id);
        room.addPlayerListText(itemListPiece(values, 1));
    }
}

} // namespace betting
