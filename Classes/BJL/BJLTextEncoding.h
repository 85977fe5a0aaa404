#pragma once
#include <cstdint>

// Text conversions offered next to the baccarat delegate.  The caller provides room for one unit
// (or up to four bytes) per input character plus the terminator.  Each returns the number of units
// or bytes written before the terminator, 0 when the input is not valid.
int utf8ToUtf16(const char* utf8, uint16_t* out);
int utf16ToUtf8(const uint16_t* utf16, char* out);
// Reads escapes of a backslash, the letter u and up to four hexadecimal digits from the start.
int unicodeEscapesToUtf16(const char* text, uint16_t* out);
// The system's ANSI code page is UTF-8 on this platform: the text is copied (NUL included) and
// its length returned; `out` must hold length + 1 bytes.
int utf8ToAnsi(const char* utf8, char* out);
