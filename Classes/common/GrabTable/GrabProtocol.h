#pragma once
// The commands of the grab-the-banker tables (Niu Niu, San Gong); both speak the same protocol.
namespace grab {

enum Command : int {
    CMD_LOGIN = 1,
    CMD_LEAVE_TABLE = 8,
    CMD_RESET_TABLE = 9,
    CMD_TABLE_STATE = 10,
    CMD_SEAT_STATUS = 11,
    CMD_GRAB_BANKER = 12,
    CMD_GRAB_ANSWER = 13,
    CMD_BANKER_CHOSEN = 14,
    CMD_BET = 15,
    CMD_BET_LIST = 16,
    CMD_DEAL = 17,
    CMD_SHOW_TURN = 18,
    CMD_SHOW_HAND = 19,
    CMD_ALL_HANDS = 20,
    CMD_SETTLEMENT = 22,
    CMD_OWN_CARDS = 51,
    CMD_GAME_RESULT = 60,
    CMD_NOTICE = 91,
    CMD_READY = 101,
    CMD_LEAVE = 102,
    CMD_PLAYER_OFFLINE = 119,
    CMD_PLAYER_ONLINE = 120,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

// A table state whose phase is above this announces a hand already under way.
constexpr int kRestorePhase = 10;

} // namespace grab
