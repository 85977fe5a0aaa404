#pragma once
// The Shuihu game's constant tables: lines, prizes, the idle grid, icon pictures and sounds, the
// reel strip and the bonus ring.

namespace shuihu {

constexpr int kCells = 15;
constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr int kLines = 9;
constexpr int kIconKinds = 9;
constexpr int kWildIcon = 0;

extern const int SHUIHU_LINES[kLines][kColumns];
extern const int SHUIHU_LINE_ODDS[kIconKinds][kColumns];
extern const int SHUIHU_FULL_SCREEN_PRIZES[kIconKinds];
extern const int SHUIHU_SPECIAL_MULTIPLES[2]; // all men, all arms
extern const int SHUIHU_MEN_ICONS[3];
extern const int SHUIHU_ARMS_ICONS[3];
extern const int SHUIHU_IDLE_GRID[kCells];

struct IconResources {
    const char* bright;
    const char* gray;
    const char* act; // frame format, frames 1 to actFrames
    int actFrames;
    const char* type; // frame format, frames 1 to typeFrames
    int typeFrames;
};
extern const IconResources SHUIHU_ICON_RESOURCES[kIconKinds];
// "%d" takes the run length 3 to 5.
extern const char* const SHUIHU_LINE_SOUNDS[kIconKinds];
extern const char* const SHUIHU_BOX_FRAMES[5];
constexpr int kRollStripLength = 9;
extern const char* const SHUIHU_ROLL_STRIP[kRollStripLength];

// An icon from the server as an index into the tables above: outside 0 to 8 it is logged and
// read as the wild icon, as a missing value is.
int checkedIcon(int icon, const char* what);

constexpr int kRingCells = 24;
extern const int MALI_RING_ICONS[kRingCells];
extern const int MALI_START_WAITS[4];
extern const int MALI_END_WAITS[4];

} // namespace shuihu
