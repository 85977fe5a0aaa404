/*
 * Holds the chip and hand-type image tables, and looks up a badge by type with a range check. The
 * chip tables are indexed by position and must keep kChipCount entries in matching order.
 */
#include "NN2/NN2Images.h"

#include "base/ccLog.h"

const char* const NN2_CHIP_BUTTON_IMAGES[betting::kChipCount] = {
    "Niuniu2/baibian_btn_jia1_01.png", "Niuniu2/baibian_btn_jia2_01.png", "Niuniu2/baibian_btn_jia3_01.png",
    "Niuniu2/baibian_btn_jia4_01.png", "Niuniu2/baibian_btn_jia5_01.png", "Niuniu2/baibian_btn_jia6_01.png",
};

const char* const NN2_CHIP_IMAGES[betting::kChipCount] = {
    "Niuniu2/baibian_touchouma_01.png", "Niuniu2/baibian_touchouma_02.png", "Niuniu2/baibian_touchouma_03.png",
    "Niuniu2/baibian_touchouma_04.png", "Niuniu2/baibian_touchouma_05.png", "Niuniu2/baibian_touchouma_06.png",
};

const char* const NN2_CHIP_VALUE_IMAGES[betting::kChipCount] = {
    "Niuniu2/baibian_chouma_xiao_num1.png", "Niuniu2/baibian_chouma_xiao_num5.png",
    "Niuniu2/baibian_chouma_xiao_num10.png", "Niuniu2/baibian_chouma_xiao_num50.png",
    "Niuniu2/baibian_chouma_xiao_num100.png", "Niuniu2/baibian_chouma_xiao_num500.png",
};

// The empty entry at 0 lets the type serve as the index: type 1 reads baibian_niu_01.png and type
// 10 reads baibian_niu.png.
const char* const NN2_NIU_IMAGES[betting::kNiuniu2MaxHandType + 1] = {
    "",
    "Niuniu2/baibian_niu_01.png", "Niuniu2/baibian_niu_02.png", "Niuniu2/baibian_niu_03.png",
    "Niuniu2/baibian_niu_04.png", "Niuniu2/baibian_niu_05.png", "Niuniu2/baibian_niu_06.png",
    "Niuniu2/baibian_niu_07.png", "Niuniu2/baibian_niu_08.png", "Niuniu2/baibian_niu_09.png",
    "Niuniu2/baibian_niu.png",
};

const char* niuTypeImageName(int type)
{
    // Both ends are included, so type 0 returns its empty entry without a log line, while 11 is
    // logged and also returns "".
    if (type >= 0 && type <= betting::kNiuniu2MaxHandType)
        return NN2_NIU_IMAGES[type];
    cocos2d::log("hand type %d has no badge", type);
    return "";
}
