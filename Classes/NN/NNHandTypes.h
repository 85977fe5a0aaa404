#pragma once
// The Niu Niu hand types by server number: 0 no niu, 1 to 9 niu one to niu nine, 10 niu niu,
// 11 golden niu.
constexpr int kNiuTypeCount = 12;
extern const char* const NIU_TYPE_IMAGES[kNiuTypeCount];
extern const char* const NIU_TYPE_NAMES[kNiuTypeCount];
inline bool isNiuType(int type) { return type >= 0 && type < kNiuTypeCount; }
// The type's badge image; "" for type 0 and, with a log line, for a number outside the table.
const char* niuTypeImage(int type);
// The type's name in the result; "" with a log line outside the table.
const char* niuTypeName(int type);
// The type's voice under "Sound/niuniu/", or null when it has none.
const char* niuTypeSound(int type);
