/*
 * Keeps the badge images, result names and voice files of the hand types in three tables indexed
 * by type number. The image and name lookups pass through knownType, so a number outside 0 to 11
 * gives "" and a log line, while the sound lookup tests the range itself and gives null silently.
 */
#include "NN/NNHandTypes.h"

#include "base/ccLog.h"

const char* const NIU_TYPE_IMAGES[kNiuTypeCount] = {
    "",
    "Niuniu/niuniu_niu_01.png", "Niuniu/niuniu_niu_02.png", "Niuniu/niuniu_niu_03.png",
    "Niuniu/niuniu_niu_04.png", "Niuniu/niuniu_niu_05.png", "Niuniu/niuniu_niu_06.png",
    "Niuniu/niuniu_niu_07.png", "Niuniu/niuniu_niu_08.png", "Niuniu/niuniu_niu_09.png",
    "Niuniu/niuniu_niu.png", "Niuniu/niuniu_jinniu.png",
};

const char* const NIU_TYPE_NAMES[kNiuTypeCount] = {
    "无牛", "牛一", "牛二", "牛三", "牛四", "牛五", "牛六", "牛七", "牛八", "牛九", "牛牛", "金牛",
};

namespace {
const char* const kSounds[kNiuTypeCount] = {
    "Sound/niuniu/nn_wuniu_femal.mp3", "Sound/niuniu/nn_niu1_femal.mp3", "Sound/niuniu/nn_niu2_femal.mp3",
    "Sound/niuniu/nn_niu3_femal.mp3",  "Sound/niuniu/nn_niu4_femal.mp3", "Sound/niuniu/nn_niu5_femal.mp3",
    "Sound/niuniu/nn_niu6_femal.mp3",  "Sound/niuniu/nn_niu7_femal.mp3", "Sound/niuniu/nn_niu8_femal.mp3",
    "Sound/niuniu/nn_niu9_femal.mp3",  "Sound/niuniu/nn_niuniu_femal.mp3", "Sound/niuniu/nn_jinniu_femal.mp3",
};

bool knownType(int type)
{
    if (isNiuType(type))
        return true;
    cocos2d::log("niu type %d is not in the table", type);
    return false;
}
} // namespace

const char* niuTypeImage(int type) { return knownType(type) ? NIU_TYPE_IMAGES[type] : ""; }
const char* niuTypeName(int type) { return knownType(type) ? NIU_TYPE_NAMES[type] : ""; }
const char* niuTypeSound(int type) { return isNiuType(type) ? kSounds[type] : nullptr; }
