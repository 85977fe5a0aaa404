#pragma once
// The hold'em server's command numbers and the bounds the client keeps to.

namespace DZ {

enum Command {
    CMD_LOGIN = 1,
    CMD_LEAVE_TABLE = 8,
    CMD_RESET_TABLE = 9,
    CMD_TABLE_STATE = 10,
    DZ_CMD_SEAT_STATUS = 11,
    DZ_CMD_HAND_START = 12,
    DZ_CMD_FLOP = 13,
    DZ_CMD_TURN_CARD = 14,
    DZ_CMD_RIVER_CARD = 15,
    DZ_CMD_BET = 16,
    DZ_CMD_BET_RESULT = 17,
    DZ_CMD_GOLD_ADD = 19,
    DZ_CMD_HOLE_CARDS = 21,
    DZ_CMD_SHOWDOWN = 22,
    DZ_CMD_SEAT_WIN = 24,
    DZ_CMD_HAND_RESULT = 25,
    CMD_READY = 26,
    CMD_LEAVE = 27,
    DZ_CMD_MY_CARDS = 30,
    CMD_NOTICE = 91,
    CMD_PLAYER_OFFLINE = 119,
    CMD_PLAYER_ONLINE = 120,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

// Action codes of a bet result, also the seat prompts (6 to 8 are the scene's own).
enum Action { ACTION_FOLD = 0, ACTION_CHECK, ACTION_CALL, ACTION_BET, ACTION_RAISE, ACTION_ALLIN };
enum Prompt { PROMPT_OFFLINE = 6, PROMPT_ONLINE = 7, PROMPT_CLEAR = 8, PROMPT_COUNT = 9 };

constexpr int kSeats = 5;           // a table has five seats, server seats 0 to 4
constexpr int kHandTypes = 10;      // hand types 0 to 9
constexpr int kBoardListLimit = 5;  // at most five board values are read
constexpr float kFoldAmount = -1.0f;
constexpr float kHeartbeatSeconds = 6.0f;

} // namespace DZ
