/*
 * Holds the data the Shuihu game looks up by icon, line, cell or ring position. Icons 0 to 8 index
 * the odds, prizes, pictures and sounds alike, so reordering the icons means changing those tables
 * together. checkedIcon brings any value into that range.
 */
#include "Shuihu/ShuihuTables.h"

#include "base/ccLog.h"

namespace shuihu {

// Each row names one cell per column, numbered row * 5 + column: cell 12 is row 2, column 2.
const int SHUIHU_LINES[kLines][kColumns] = {
    {5, 6, 7, 8, 9},     {0, 1, 2, 3, 4},   {10, 11, 12, 13, 14}, {0, 6, 12, 8, 4}, {10, 6, 2, 8, 14},
    {0, 1, 7, 3, 4},     {10, 11, 7, 13, 14}, {5, 11, 12, 13, 9}, {5, 1, 2, 3, 9},
};

// By icon, for runs of 1 to 5 (runs of 1 and 2 pay nothing).
const int SHUIHU_LINE_ODDS[kIconKinds][kColumns] = {
    {0, 0, 0, 0, 2000}, {0, 0, 2, 5, 20},    {0, 0, 3, 10, 40},   {0, 0, 5, 15, 60},    {0, 0, 7, 20, 100},
    {0, 0, 10, 30, 160}, {0, 0, 15, 40, 200}, {0, 0, 20, 80, 400}, {0, 0, 50, 200, 1000},
};

// Each prize is 2.5 times the same icon's odds for a run of 5: icon 1 has 20 there and 50 here.
const int SHUIHU_FULL_SCREEN_PRIZES[kIconKinds] = {5000, 50, 100, 150, 250, 400, 500, 1000, 2500};
const int SHUIHU_SPECIAL_MULTIPLES[2] = {50, 15};
const int SHUIHU_MEN_ICONS[3] = {4, 5, 6};
// The two icon sets do not overlap, and icons 0, 7 and 8 are in neither.
const int SHUIHU_ARMS_ICONS[3] = {1, 2, 3};
const int SHUIHU_IDLE_GRID[kCells] = {2, 8, 8, 7, 1, 2, 6, 5, 5, 1, 8, 1, 5, 7, 3};

// The picture numbers run against the icons: icon 0 uses 0, and icons 1 to 8 use 9 - icon, so icon
// 3 uses picture 6. Each frame count belongs to the format before it.
const IconResources SHUIHU_ICON_RESOURCES[kIconKinds] = {
    {"Shuihu/Public/Bright/0.png", "Shuihu/Public/Gray/0.png", "Shuihu/Animation/Icon/0/Act_0_%02d.png", 28,
     "Shuihu/Animation/Icon/0/Type_0_%d.png", 11},
    {"Shuihu/Public/Bright/8.png", "Shuihu/Public/Gray/8.png", "Shuihu/Animation/Icon/8/Act_8_%02d.png", 14,
     "Shuihu/Animation/Icon/8/Type_8_%d.png", 8},
    {"Shuihu/Public/Bright/7.png", "Shuihu/Public/Gray/7.png", "Shuihu/Animation/Icon/7/Act_7_%02d.png", 15,
     "Shuihu/Animation/Icon/7/Type_7_%d.png", 7},
    {"Shuihu/Public/Bright/6.png", "Shuihu/Public/Gray/6.png", "Shuihu/Animation/Icon/6/Act_6_%02d.png", 11,
     "Shuihu/Animation/Icon/6/Type_6_%d.png", 11},
    {"Shuihu/Public/Bright/5.png", "Shuihu/Public/Gray/5.png", "Shuihu/Animation/Icon/5/Act_5_%02d.png", 13,
     "Shuihu/Animation/Icon/5/Type_5_%d.png", 9},
    {"Shuihu/Public/Bright/4.png", "Shuihu/Public/Gray/4.png", "Shuihu/Animation/Icon/4/Act_4_%02d.png", 12,
     "Shuihu/Animation/Icon/4/Type_4_%d.png", 9},
    {"Shuihu/Public/Bright/3.png", "Shuihu/Public/Gray/3.png", "Shuihu/Animation/Icon/3/Act_3_%02d.png", 13,
     "Shuihu/Animation/Icon/3/Type_3_%d.png", 9},
    {"Shuihu/Public/Bright/2.png", "Shuihu/Public/Gray/2.png", "Shuihu/Animation/Icon/2/Act_2_%02d.png", 15,
     "Shuihu/Animation/Icon/2/Type_2_%d.png", 7},
    {"Shuihu/Public/Bright/1.png", "Shuihu/Public/Gray/1.png", "Shuihu/Animation/Icon/1/Act_1_%02d.png", 13,
     "Shuihu/Animation/Icon/1/Type_1_%d.png", 9},
};

// Icon 0 has no sound of its own and shares the one of icon 1.
const char* const SHUIHU_LINE_SOUNDS[kIconKinds] = {
    "Shuihu/FirstPart/Axe%d.mp3",       "Shuihu/FirstPart/Axe%d.mp3",          "Shuihu/FirstPart/Spear%d.mp3",
    "Shuihu/FirstPart/Knife%d.mp3",     "Shuihu/FirstPart/LuZhiShen%d.mp3",    "Shuihu/FirstPart/LinChong%d.mp3",
    "Shuihu/FirstPart/SongJiang%d.mp3", "Shuihu/FirstPart/TiTianXingDao%d.mp3", "Shuihu/FirstPart/ZhongYiTang%d.mp3",
};

const char* const SHUIHU_BOX_FRAMES[5] = {
    "Shuihu/Public/Box/kuang_01.png", "Shuihu/Public/Box/kuang_02.png", "Shuihu/Public/Box/kuang_03.png",
    "Shuihu/Public/Box/kuang_04.png", "Shuihu/Public/Box/kuang_05.png",
};

// Nine different pictures, each once, in an order unrelated to the icon numbers.
const char* const SHUIHU_ROLL_STRIP[kRollStripLength] = {
    "Shuihu/Public/Common/Roll_01.png", "Shuihu/Public/Common/Roll_09.png", "Shuihu/Public/Common/Roll_07.png",
    "Shuihu/Public/Common/Roll_05.png", "Shuihu/Public/Common/Roll_06.png", "Shuihu/Public/Common/Roll_08.png",
    "Shuihu/Public/Common/Roll_03.png", "Shuihu/Public/Common/Roll_04.png", "Shuihu/Public/Common/Roll_02.png",
};

int checkedIcon(int icon, const char* what)
{
    // The bound follows kIconKinds, but the logged text has the 8 written into it.
    if (icon >= 0 && icon < kIconKinds)
        return icon;
    cocos2d::log("shuihu: %s icon %d is outside 0 to 8, read as 0", what, icon);
    return kWildIcon;
}

// Icon 0 comes every sixth cell (3, 9, 15 and 21), and icon 8 only at cell 0.
const int MALI_RING_ICONS[kRingCells] = {8, 1, 3, 0, 6, 4, 2, 1, 7, 0, 5, 3, 1, 4, 6, 0, 5, 2, 1, 3, 7, 0, 4, 2};
const int MALI_START_WAITS[4] = {50, 35, 20, 15};
// The start waits in reverse order.
const int MALI_END_WAITS[4] = {15, 20, 35, 50};

} // namespace shuihu
