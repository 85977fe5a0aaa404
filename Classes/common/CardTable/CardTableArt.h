#pragma once
// Pictures and sounds the hold'em and show-hand tables share.

// The hand-type pictures "Public/gy_ResultType_0.png" to "..._9.png" by the server's hand type.
constexpr int kHandTypeImageCount = 10;
extern const char* const RESULT_TYPE_IMAGES[kHandTypeImageCount];
// The picture of a hand type; null for a type outside 0 to 9 (nothing is shown).
const char* handTypeImage(int handType);

// The action sounds of "Sound/dz_sh/" by action code: 0 fold, 1 check, 2 call, 3 bet, 4 raise,
// 5 all-in; null for any other code (no sound).
const char* cardTableActionSound(int actionCode);
