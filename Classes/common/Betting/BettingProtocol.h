#pragma once
// The table-betting protocol that baccarat and hundred-player Niu Niu share: command numbers,
// error texts, the history encodings and the result codes.
#include <string>
#include <vector>

namespace betting {

enum Command : int {
    CMD_LOGIN = 1,
    CMD_ROOM_STATE = 5,
    CMD_LEAVE_TABLE = 8,
    CMD_NEW_ROUND = 12,
    CMD_BET = 14,
    CMD_BET_START = 15,
    CMD_BET_UPDATE = 16,
    CMD_BET_SYNC = 17,
    CMD_ROUND_RESULT = 20,
    CMD_APPLY_BANKER = 24,
    CMD_BANKER_LIST = 29,
    CMD_NOTICE = 91,
    CMD_HISTORY = 92,
    CMD_PLAYER_LIST = 93,
    CMD_PLAYER_LIST_MORE = 94,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

// Game states of a round.
enum State : int {
    STATE_NEW_ROUND = 12,
    STATE_BETTING = 15,
    STATE_BET_SYNC = 17,
    STATE_RESULT = 20,
};

constexpr int kChipCount = 6;
constexpr int kBaccaratAreas = 7;
constexpr int kNiuniu2Areas = 4;
constexpr int kNiuniu2Hands = 5;
constexpr int kNiuniu2HandCards = 5;
constexpr int kBaccaratMaxSideCards = 3;
constexpr int kNiuniu2MaxHandType = 10;
// The banker id the server sends when the house is the banker.
constexpr const char* kHouseBankerId = "-9";

inline bool isBettingState(int state)
{
    return state == STATE_BETTING || state == STATE_BET_SYNC;
}

// The text-table key of an error code of a bet, banker application or player-list reply.
const char* errorTextKey(int code, bool niuniu2);

// The server sends histories newest entry first; the client keeps them oldest first.  Entries are
// `entryLength` characters long (2 in baccarat, 1 in hundred-player Niu Niu); a trailing partial
// entry is dropped.
std::string reverseHistory(const std::string& newestFirst, size_t entryLength);

// Result types of baccarat rounds, as the road map and history count them.
enum Winner : int { WINNER_NONE = -1, WINNER_BANKER = 0, WINNER_PLAYER = 1, WINNER_TIE = 2 };

// What the first character of a baccarat history entry or result code says.
struct BaccaratOutcome {
    int winner = WINNER_PLAYER;
    bool playerPair = false;
    bool bankerPair = false;
};
// False for a character outside "a" to "l".
bool decodeBaccaratLetter(char letter, BaccaratOutcome& outcome);

// The areas a baccarat result code lights, in the order they blink, and its winner (-1 when the
// code names none).  A code shorter than two characters lights nothing.
struct BaccaratLights {
    std::vector<int> areas;
    int winner = -1;
};
BaccaratLights baccaratResultLights(const std::string& code);

// The value of a hundred-player Niu Niu history entry or result code: a lowercase hexadecimal
// digit; -1 for any other character.
int niuniu2EntryValue(char entry);
// True when area 0..3 (tian, di, xuan, huang) beat the banker in an entry of that value.
inline bool niuniu2AreaWon(int value, int area)
{
    return value >= 0 && area >= 0 && area < kNiuniu2Areas && (value & (8 >> area)) != 0;
}


// The standard chip values the value images belong to: 1, 5, 10, 50, 100 and 500.
extern const float kStandardChipValues[kChipCount];
// The index of a value among the standard values, or -1.
int standardChipIndex(float value);
} // namespace betting
