#pragma once

#include <string>

// Action codes of the table: 0 no bid, 1 to 3 a bid of that many points, 4 no double, 5 double,
// 6 and 7 pass, 8 offline (a tip only).
constexpr int DDZ_CALL_SOUND_COUNT = 8;
constexpr int DDZ_PROMPT_IMAGE_COUNT = 9;
extern const char* const DDZ_CALL_SOUNDS[DDZ_CALL_SOUND_COUNT];
extern const char* const DDZ_PROMPT_IMAGES[DDZ_PROMPT_IMAGE_COUNT];

// The table entries by action code; null outside the table.
const char* ddzCallSound(int code);
const char* ddzPromptImage(int code);

// The spoken card type of a play by its type code and main logic value; empty when the type has
// no voice. The numbered voices stay within the files that exist (1 the 2 ... 13 the A).
std::string ddzCardTypeVoice(int type, int value);

// The picture of a waiting tip: 1 another seat bids, 2 another seat doubles, 3 an illegal play.
const char* ddzTipImage(int kind);
