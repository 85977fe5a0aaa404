#pragma once
// The San Gong hand types by server number: 1 to 10 points, 11 san gong, 12 bomb (0 has no image,
// name or voice).
constexpr int kYEHandTypeCount = 13;
extern const char* const YE_HAND_TYPE_IMAGES[kYEHandTypeCount];
extern const char* const YE_HAND_TYPE_KEYS[kYEHandTypeCount];
inline bool isYEHandType(int type) { return type >= 0 && type < kYEHandTypeCount; }
// The type's image; "" for type 0 and, with a log line, for a number outside the table.
const char* yeHandTypeImage(int type);
// The text-table key of the type's name; "" with a log line outside the table.
const char* yeHandTypeKey(int type);
// The type's voice under "Sound/yeyeye/", or null when it has none.
const char* yeHandTypeSound(int type);
