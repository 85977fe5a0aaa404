/*
 * Names the pictures of the six baccarat chips in three tables read with the same chip index, so
 * an entry moved in one must move in the others.
 */
#include "BJL/BJLImages.h"

const char* const BJL_CHIP_BUTTON_IMAGES[betting::kChipCount] = {
    "baccarat/baijia_btn_jia1_01.png", "baccarat/baijia_btn_jia2_01.png", "baccarat/baijia_btn_jia3_01.png",
    "baccarat/baijia_btn_jia4_01.png", "baccarat/baijia_btn_jia5_01.png", "baccarat/baijia_btn_jia6_01.png",
};

const char* const BJL_CHIP_IMAGES[betting::kChipCount] = {
    "baccarat/baijia_touchouma_01.png", "baccarat/baijia_touchouma_02.png", "baccarat/baijia_touchouma_03.png",
    "baccarat/baijia_touchouma_04.png", "baccarat/baijia_touchouma_05.png", "baccarat/baijia_touchouma_06.png",
};

// These file names carry the face value, not the position: index 2 is the 10 chip here but file 3
// in the tables above.
const char* const BJL_CHIP_VALUE_IMAGES[betting::kChipCount] = {
    "baccarat/baijia_touchouma_num1.png", "baccarat/baijia_touchouma_num5.png",
    "baccarat/baijia_touchouma_num10.png", "baccarat/baijia_touchouma_num50.png",
    "baccarat/baijia_touchouma_num100.png", "baccarat/baijia_touchouma_num500.png",
};
