/*
 * Maps a San Gong hand type to its image, text key and voice through three tables indexed by the
 * type number. The lookups check the range before they index, so an unknown number gets an empty
 * string or null.
 */
#include "YE/YEHandTypes.h"

#include "base/ccLog.h"

// Needs a string for each type: a missing entry would be null, and showHandType in YEHandCardNode
// reads the first character without a null check.
const char* const YE_HAND_TYPE_IMAGES[kYEHandTypeCount] = {
    "",
    "Yeyeye/sangong_px_01.png", "Yeyeye/sangong_px_02.png", "Yeyeye/sangong_px_03.png",
    "Yeyeye/sangong_px_04.png", "Yeyeye/sangong_px_05.png", "Yeyeye/sangong_px_06.png",
    "Yeyeye/sangong_px_07.png", "Yeyeye/sangong_px_08.png", "Yeyeye/sangong_px_09.png",
    "Yeyeye/sangong_px_010.png", "Yeyeye/sangong_px_sg.png", "Yeyeye/sangong_px_zd.png",
};

const char* const YE_HAND_TYPE_KEYS[kYEHandTypeCount] = {
    "",
    "yeyeye_1dian", "yeyeye_2dian", "yeyeye_3dian", "yeyeye_4dian", "yeyeye_5dian",
    "yeyeye_6dian", "yeyeye_7dian", "yeyeye_8dian", "yeyeye_9dian", "yeyeye_10dian",
    "yeyeye_yeyeye", "yeyeye_zhadan",
};

namespace {
// Null for type 0, the same answer an unknown type gets.
const char* const kSounds[kYEHandTypeCount] = {
    nullptr,
    "Sound/yeyeye/ye_1dian.mp3", "Sound/yeyeye/ye_2dian.mp3", "Sound/yeyeye/ye_3dian.mp3",
    "Sound/yeyeye/ye_4dian.mp3", "Sound/yeyeye/ye_5dian.mp3", "Sound/yeyeye/ye_6dian.mp3",
    "Sound/yeyeye/ye_7dian.mp3", "Sound/yeyeye/ye_8dian.mp3", "Sound/yeyeye/ye_9dian.mp3",
    "Sound/yeyeye/ye_10dian.mp3", "Sound/yeyeye/ye_sangong.mp3", "Sound/yeyeye/ye_zhadan.mp3",
};

bool knownType(int type)
{
    if (isYEHandType(type))
        return true;
    cocos2d::log("san gong hand type %d is not in the table", type);
    return false;
}
} // namespace

const char* yeHandTypeImage(int type) { return knownType(type) ? YE_HAND_TYPE_IMAGES[type] : ""; }
const char* yeHandTypeKey(int type) { return knownType(type) ? YE_HAND_TYPE_KEYS[type] : ""; }
// Uses isYEHandType directly, so unlike the other two lookups it writes no log line.
const char* yeHandTypeSound(int type) { return isYEHandType(type) ? kSounds[type] : nullptr; }
