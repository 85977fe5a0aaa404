/*
 * Holds the hold'em table's picture names and effect frames as fixed tables that other code reads
 * by index. The lookup functions check their number first, but the three arrays have no check, so
 * their callers must stay in range.
 */
#include "DZ/DZImages.h"

namespace DZ {

// Entries 7 and 8 only fill the table up to PROMPT_COUNT, as promptPlan answers those codes by
// hiding the prompt.
const char* const DZ_PROMPT_IMAGES[9] = {
    "DZPoke/dezhou_ts_qipai.png",  "DZPoke/dezhou_ts_rangzhu.png",  "DZPoke/dezhou_ts_genzhu.png",
    "DZPoke/dezhou_ts_xiazhu.png", "DZPoke/dezhou_ts_jiazhu.png",   "DZPoke/dezhou_ts_allin.png",
    "DZPoke/dezhou_ts_diaoxian.png", "DZPoke/dezhou_ts_genzhu.png", "DZPoke/dezhou_ts_genzhu.png"};

// Indexed by the values barButtonImages writes; mode 1, for example, gives 3, 2, 4, 5.
const char* const DZ_BUTTON_IMAGES[6] = {"",
                                         "dezhou_btn_rangpai",
                                         "dezhou_btn_genzhu",
                                         "dezhou_btn_qipai",
                                         "dezhou_btn_jiazhu",
                                         "dezhou_btn_allin"};

const char* const DZ_BUTTON_TITLES[6] = {"", "让牌", "跟注", "弃牌", "加注", "全下"};

const char* markerImage(int kind)
{
    static const char* const kImages[3] = {"Public/gy_xs_zhuangjia.png", "DZPoke/dz_xs_zhuangjiaxiao.png",
                                           "DZPoke/dz_xs_zhuangjiada.png"};
    return kind >= 0 && kind < 3 ? kImages[kind] : nullptr;
}

bool handTypeEffect(int handType, HandTypeEffect& effect)
{
    static const HandTypeEffect kEffects[5] = {{"Action/dz_sh/px_th.csb", 0, 70, 71, 85},
                                               {"Action/dz_sh/px_hl.csb", 0, 42, 43, 55},
                                               {"Action/dz_sh/px_jg.csb", 0, 50, 55, 69},
                                               {"Action/dz_sh/px_ths.csb", 0, 60, 61, 74},
                                               {"Action/dz_sh/px_hjths.csb", 0, 70, 71, 85}};
    if (handType < 5 || handType > 9)
        return false;
    // Row 0 belongs to hand type 5, so type 7 takes row 2: open frames 0 to 50, close frames 55 to
    // 69.
    effect = kEffects[handType - 5];
    return true;
}

} // namespace DZ
