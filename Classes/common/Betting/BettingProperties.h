/*
 * Supplies, as macros, the members of a betting room's data class, to be expanded inside the class
 * body. BETTING_ROOM_PROPERTIES gives the single values through two small wrappers,
 * BETTING_ROOM_LISTS the growing lists, and BETTING_ROOM_CHIPS fixed arrays indexed by area and
 * chip that start at zero. List entries are matched by position: a player's id and text share one
 * index, so both are added together. Indexed getters answer with an empty string or 0 outside
 * their range, and the chip setters ignore such an index. BETTING_ROOM_CHIPS needs
 * betting::kChipCount declared where it is expanded. The list and chip macros leave the class in
 * public access.
 */
#pragma once
// Property declarations shared by the room and player data of baccarat and hundred-player
// Niu Niu: each field behind a virtual getter and setter pair, in field order.
#include "common/RecordProperty.h"

#include <string>
#include <vector>

// Declares one value that is not text, from its type, its field name, the capitalised name its
// accessors carry and its starting value. For example, BETTING_PROPERTY(int, countdown, Countdown,
// 0) gives the getCountdown() that the table scene reads. Both spellings of the name are passed
// because the preprocessor can join tokens but cannot change the case of a letter. The type must
// hold no bare comma, which would split it into two arguments. Entries in the list below take no
// semicolon, and their place counts: the accessors are virtual, so an entry inserted in the middle
// moves those declared after it.
#define BETTING_PROPERTY(Type, name, Name, initial) RECORD_PROPERTY(Type, name, Name, initial)
// Declares one text value; it takes no type argument, so an entry begins with the field name. The
// initial text is what the getter gives until the value is set. Most texts in the list below start
// empty, but bankerName starts as "-9", the same text as betting::kHouseBankerId, so a room that
// has heard nothing of a banker yet counts as banked by the house. The table scene compares
// bankerName with the player's own id when it decides whether the player may apply as banker, so
// the initial text has to be one that is not a player's id.
#define BETTING_TEXT_PROPERTY(name, Name, initial) RECORD_TEXT_PROPERTY(name, Name, initial)

// The 34 room properties both games have, in slot order.
#define BETTING_ROOM_PROPERTIES                                              \
    BETTING_PROPERTY(bool, reconnected, Reconnected, false)                  \
    BETTING_PROPERTY(int, gameState, GameState, 0)                           \
    BETTING_TEXT_PROPERTY(roomName, RoomName, "")                            \
    BETTING_PROPERTY(float, roomParam1, RoomParam1, 0)                       \
    BETTING_PROPERTY(float, roomParam2, RoomParam2, 0)                       \
    BETTING_PROPERTY(float, roomParam3, RoomParam3, 0)                       \
    BETTING_PROPERTY(int, roomParam4, RoomParam4, 0)                         \
    BETTING_PROPERTY(int, roomParam5, RoomParam5, 0)                         \
    BETTING_PROPERTY(int, roomParam6, RoomParam6, 0)                         \
    BETTING_PROPERTY(double, bankerLimit, BankerLimit, 0)                    \
    BETTING_PROPERTY(double, playerLimit, PlayerLimit, 0)                    \
    BETTING_PROPERTY(double, areaLimit, AreaLimit, 0)                        \
    BETTING_PROPERTY(int, roomParam11, RoomParam11, 0)                       \
    BETTING_PROPERTY(float, applyBankerIntervalMs, ApplyBankerIntervalMs, 0) \
    BETTING_PROPERTY(float, playerListIntervalMs, PlayerListIntervalMs, 0)   \
    BETTING_TEXT_PROPERTY(bankerName, BankerName, "-9")                      \
    BETTING_PROPERTY(double, bankerGold, BankerGold, 0)                      \
    BETTING_PROPERTY(int, bankerRounds, BankerRounds, 0)                     \
    BETTING_PROPERTY(double, bankerResult, BankerResult, 0)                  \
    BETTING_PROPERTY(bool, bankerChanged, BankerChanged, false)              \
    BETTING_PROPERTY(double, bankerWin, BankerWin, 0)                        \
    BETTING_PROPERTY(double, bankerFee, BankerFee, 0)                        \
    BETTING_PROPERTY(double, ownWin, OwnWin, 0)                              \
    BETTING_PROPERTY(double, ownFee, OwnFee, 0)                              \
    BETTING_PROPERTY(float, spareFloatA, SpareFloatA, 0)                     \
    BETTING_TEXT_PROPERTY(spareText, SpareText, "")                          \
    BETTING_PROPERTY(int, spareInt, SpareInt, 0)                             \
    BETTING_PROPERTY(float, spareFloatB, SpareFloatB, 0)                     \
    BETTING_PROPERTY(int, countdown, Countdown, 0)                           \
    BETTING_TEXT_PROPERTY(roundId, RoundId, "")                              \
    BETTING_TEXT_PROPERTY(historyText, HistoryText, "")                      \
    BETTING_TEXT_PROPERTY(resultCode, ResultCode, "")                        \
    BETTING_PROPERTY(int, historyCapacity, HistoryCapacity, 0)               \
    BETTING_PROPERTY(int, winner, Winner, 0)

// The player list and the banker queue, both games alike.
#define BETTING_ROOM_LISTS                                                                        \
public:                                                                                           \
    std::vector<std::string> playerListIds;                                                       \
    std::vector<std::string> playerListTexts;                                                     \
    std::vector<std::string> bankerQueueIds;                                                      \
    std::vector<double> bankerQueueGold;                                                          \
    std::vector<std::string> bankerQueueTexts;                                                    \
    void addPlayerListId(const std::string& id) { playerListIds.push_back(id); }                  \
    std::string getPlayerListId(size_t i) const { return i < playerListIds.size() ? playerListIds[i] : std::string(); } \
    void addPlayerListText(const std::string& t) { playerListTexts.push_back(t); }                \
    std::string getPlayerListText(size_t i) const { return i < playerListTexts.size() ? playerListTexts[i] : std::string(); } \
    void clearPlayerList() { playerListIds.clear(); playerListTexts.clear(); }                    \
    void addBankerQueueId(const std::string& id) { bankerQueueIds.push_back(id); }                \
    std::string getBankerQueueId(size_t i) const { return i < bankerQueueIds.size() ? bankerQueueIds[i] : std::string(); } \
    void addBankerQueueGold(double g) { bankerQueueGold.push_back(g); }                           \
    double getBankerQueueGold(size_t i) const { return i < bankerQueueGold.size() ? bankerQueueGold[i] : 0.0; } \
    void addBankerQueueText(const std::string& t) { bankerQueueTexts.push_back(t); }              \
    std::string getBankerQueueText(size_t i) const { return i < bankerQueueTexts.size() ? bankerQueueTexts[i] : std::string(); } \
    void clearBankerQueue() { bankerQueueIds.clear(); bankerQueueGold.clear(); }

// The per-area chip counts and totals and the chip values, for `Areas` areas.
#define BETTING_ROOM_CHIPS(Areas)                                                                  \
public:                                                                                            \
    int chipCounts[Areas][betting::kChipCount] = {};                                               \
    double areaTotals[Areas] = {};                                                                 \
    float chipValues[betting::kChipCount] = {};                                                    \
    static bool isArea(int area) { return area >= 0 && area < Areas; }                             \
    static bool isChip(int chip) { return chip >= 0 && chip < betting::kChipCount; }               \
    int getChipCount(int area, int chip) const { return isArea(area) && isChip(chip) ? chipCounts[area][chip] : 0; } \
    void setChipCount(int area, int chip, int n) { if (isArea(area) && isChip(chip)) chipCounts[area][chip] = n; } \
    float getAreaTotal(int area) const { return isArea(area) ? static_cast<float>(areaTotals[area]) : 0.0f; } \
    float getChipValue(int chip) const { return isChip(chip) ? chipValues[chip] : 0.0f; }          \
    void setChipValue(int chip, float value) { if (isChip(chip)) chipValues[chip] = value; }
