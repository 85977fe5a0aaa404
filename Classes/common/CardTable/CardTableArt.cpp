/*
 * Looks up picture and sound paths by number, with a null pointer for a number outside the table.
 */
#include "common/CardTable/CardTableArt.h"

// The include above declares this array extern; without that, a const array would be visible in
// this file only.
const char* const RESULT_TYPE_IMAGES[kHandTypeImageCount] = {
    "Public/gy_ResultType_0.png", "Public/gy_ResultType_1.png", "Public/gy_ResultType_2.png",
    "Public/gy_ResultType_3.png", "Public/gy_ResultType_4.png", "Public/gy_ResultType_5.png",
    "Public/gy_ResultType_6.png", "Public/gy_ResultType_7.png", "Public/gy_ResultType_8.png",
    "Public/gy_ResultType_9.png"};

const char* handTypeImage(int handType)
{
    return handType >= 0 && handType < kHandTypeImageCount ? RESULT_TYPE_IMAGES[handType] : nullptr;
}

const char* cardTableActionSound(int actionCode)
{
    // The position is the action code, so code 2 gives dz_effect_genzhu.mp3.
    static const char* const kSounds[6] = {
        "Sound/dz_sh/dz_effect_giveup.mp3", "Sound/dz_sh/dz_effect_pass_btn.mp3", "Sound/dz_sh/dz_effect_genzhu.mp3",
        "Sound/dz_sh/dz_effect_chipin.mp3", "Sound/dz_sh/dz_effect_add_btn.mp3",  "Sound/dz_sh/dz_effect_sh_btn.mp3"};
    return actionCode >= 0 && actionCode < 6 ? kSounds[actionCode] : nullptr;
}
