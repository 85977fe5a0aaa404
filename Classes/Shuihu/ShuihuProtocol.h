#pragma once
// The Shuihu slot's commands, both directions.

namespace shuihu {

enum Command : int {
    CMD_LOGIN = 1,
    CMD_ROOM_STATE = 5,
    SHUIHU_CMD_PART_SWITCH = 7,
    CMD_PLAY = 10,
    SHUIHU_CMD_MALI_SPIN = 11,
    SHUIHU_CMD_MALI_START = 12,
    SHUIHU_CMD_DICE = 20,
    SHUIHU_CMD_RANK = 30,
    SHUIHU_CMD_PRIZE_BROADCAST = 66,
    CMD_NOTICE = 91,
    CMD_LEAVE = 102,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

// The part name of command 7 that enters the dice double-up.
constexpr const char* kDoubleUpPart = "bibei";

} // namespace shuihu
