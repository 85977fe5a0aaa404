#pragma once
// Command numbers of the fishing game's server.
namespace FISH {
enum Command {
    CMD_LOGIN = 1,
    CMD_ROOM_STATE = 5,
    CMD_PLAY = 10, // the client's hit report and the server's hit result
    FISH_CMD_COIN_DEDUCT = 15,
    CMD_EXTRA = 30, // a sender exists; the game never sends it
    CMD_NOTICE = 91,
    CMD_LEAVE = 102,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};
} // namespace FISH
