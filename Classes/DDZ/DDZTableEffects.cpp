/*
 * Turns numeric table codes into sound file names and picture names; nothing here plays or draws.
 * Call and prompt codes index fixed arrays after a range check, while card types and waiting tips
 * go through a switch. An unknown code gives null from the pointer functions but an empty string
 * from the voice function, so a caller has to test for the right one.
 */
#include "DDZ/DDZTableEffects.h"

#include <cstdio>

// Indexed by action code, so the order is fixed; codes 6 and 7 share one sound although their
// prompt pictures differ.
const char* const DDZ_CALL_SOUNDS[DDZ_CALL_SOUND_COUNT] = {
    "dizhu/bujiao.mp3", "dizhu/1fen.mp3",    "dizhu/2fen.mp3", "dizhu/3fen.mp3",
    "dizhu/bujiabei.mp3", "dizhu/jiabei.mp3", "dizhu/pass.mp3", "dizhu/pass.mp3",
};

const char* const DDZ_PROMPT_IMAGES[DDZ_PROMPT_IMAGE_COUNT] = {
    "Dizhu/dizhu_ts_bujiao.png",   "Dizhu/dizhu_ts_1fen.png",   "Dizhu/dizhu_ts_2fen.png",
    "Dizhu/dizhu_ts_3fen.png",     "Dizhu/dizhu_ts_bujiabei.png", "Dizhu/dizhu_ts_jiabei.png",
    "Dizhu/dizhu_ts_buchu.png",    "Dizhu/dizhu_ts_buyao.png",  "Public/gy_ts_diaoxian.png",
};

const char* ddzCallSound(int code)
{
    return code >= 0 && code < DDZ_CALL_SOUND_COUNT ? DDZ_CALL_SOUNDS[code] : nullptr;
}

const char* ddzPromptImage(int code)
{
    return code >= 0 && code < DDZ_PROMPT_IMAGE_COUNT ? DDZ_PROMPT_IMAGES[code] : nullptr;
}

namespace {

std::string numbered(const char* format, int value)
{
    // Logic value 3 gives file 2 and the ace, 14, gives 13; the 2, value 15, wraps round to file
    // 1.
    int n = value == 15 ? 1 : value - 1;
    // The value comes from the server: only the thirteen numbered files exist.
    if (n < 1)
        n = 1;
    if (n > 13)
        n = 13;
    char name[40];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

} // namespace

std::string ddzCardTypeVoice(int type, int value)
{
    switch (type) {
    case 1:
        // The jokers must be caught before numbered(), which would clamp both 16 and 17 to file
        // 13.
        if (value == 17)
            return "dizhu/dawang.mp3";
        if (value == 16)
            return "dizhu/xiaowang.mp3";
        return numbered("dizhu/dan%d.mp3", value);
    case 2:
        return numbered("dizhu/dui%d.mp3", value);
    case 4:
        return "dizhu/shunzi.mp3";
    case 7:
        return numbered("dizhu/san%d.mp3", value);
    case 8:
        return "dizhu/3dai1.mp3";
    case 10:
        return "dizhu/3daidui.mp3";
    case 12:
        return "dizhu/liandui.mp3";
    case 14:
    case 16:
    case 18:
        return "dizhu/feiji.mp3";
    case 24:
        return "dizhu/4dai2.mp3";
    case 26:
        return "dizhu/4dai2dui.mp3";
    case 39:
        return "dizhu/zhadan.mp3";
    case 41:
        return "dizhu/huojian.mp3";
    default:
        return std::string();
    }
}

const char* ddzTipImage(int kind)
{
    switch (kind) {
    case 1:
        return "Dizhu/dizhu_ts_jiaofen.png";
    case 2:
        return "Dizhu/dizhu_ts_xiazhu.png";
    case 3:
        return "Dizhu/dizhu_ts_feifachupai.png";
    default:
        return nullptr;
    }
}
