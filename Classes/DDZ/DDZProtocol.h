#pragma once

// Command numbers of the Dou Di Zhu game server, both directions.
namespace DDZ {

enum Command {
    CMD_LOGIN = 1,
    CMD_LEAVE_TABLE = 8,
    CMD_RESET_TABLE = 9,
    CMD_TABLE_STATE = 10,
    CMD_DDZ_GAME_START = 11,
    CMD_DDZ_DEAL = 12,
    CMD_DDZ_13 = 13,
    CMD_DDZ_BID = 15,
    CMD_DDZ_BID_RESULT = 16,
    CMD_DDZ_DOUBLE = 17,
    CMD_DDZ_DOUBLE_RESULT = 18,
    CMD_DDZ_LANDLORD = 19,
    CMD_DDZ_TRUSTEE = 21,
    CMD_DDZ_TRUSTEE_STATE = 22,
    CMD_DDZ_TRUSTEE_STATES = 23,
    CMD_DDZ_OUT_CARD = 24,
    CMD_DDZ_OUT_CARD_RESULT = 25,
    CMD_DDZ_GAME_END = 26,
    CMD_DDZ_SHOW_HANDS = 27,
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

// Seconds between two heartbeats while the table is open.
constexpr float kHeartbeatInterval = 10.0f;

} // namespace DDZ
