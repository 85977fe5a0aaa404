/*
 * Converts text between UTF-8, UTF-16 and backslash-u escapes, writing straight into buffers of
 * the caller. The two Unicode converters check the input as they go and give up at the first bad
 * sequence. A result of 0 can mean empty or invalid input, and after invalid input the buffer may
 * hold earlier units without a terminator.
 */
#include "BJL/BJLTextEncoding.h"

#include <cstring>

int utf8ToUtf16(const char* utf8, uint16_t* out)
{
    if (!utf8 || !out)
        return 0;
    int written = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned char lead = *p++;
        if (lead < 0x80) {
            out[written++] = lead;
            continue;
        }
        int continuation;
        uint32_t value;
        // The high bits of the lead byte tell how many continuation bytes follow; the remaining
        // low bits start the value.
        if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
            value = lead & 0x07;
        } else {
            return 0;
        }
        for (int i = 0; i < continuation; ++i) {
            unsigned char byte = *p;
            // A terminator inside a sequence ends the conversion here, so the loop doesn't read
            // beyond the string.
            if (byte == 0 || (byte & 0xC0) != 0x80)
                return 0;
            // Each continuation byte adds six bits. E2 82 AC runs 2, then 2 * 64 + 2 = 130, then
            // 130 * 64 + 44 = 8364, which is U+20AC.
            value = value * 64 + (byte & 0x3F);
            ++p;
        }
        if (value < 0x10000) {
            // Surrogate values aren't characters and would be mistaken for half of a pair in the
            // output.
            if (value >= 0xD800 && value <= 0xDFFF)
                return 0;
            out[written++] = static_cast<uint16_t>(value);
        } else {
            // Beyond U+FFFF a pair is needed. U+1F600 leaves 0xF600, whose upper ten bits 0x3D
            // give D83D and whose lower ten bits 0x200 give DE00. A rest of 0x100000 or more lies
            // above U+10FFFF and is refused.
            uint32_t rest = value - 0x10000;
            if (rest >= 0x100000)
                return 0;
            out[written++] = static_cast<uint16_t>(0xD800 + (rest >> 10));
            out[written++] = static_cast<uint16_t>(0xDC00 + (rest & 0x3FF));
        }
    }
    out[written] = 0;
    return written;
}

int utf16ToUtf8(const uint16_t* utf16, char* out)
{
    if (!utf16 || !out)
        return 0;
    int written = 0;
    for (const uint16_t* p = utf16; *p; ++p) {
        uint32_t cp = *p;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // Reading p[1] stays inside the text: at worst it is the terminator, which fails the
            // range test below.
            uint16_t second = p[1];
            if (second < 0xDC00 || second > 0xDFFF)
                return 0;
            // Reverses the split of utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            cp = 0x10000 + ((cp & 0x3FF) << 10) + (second & 0x3FF);
            ++p;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return 0;
        }
        if (cp < 0x80) {
            out[written++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            out[written++] = static_cast<char>(0xC0 | (cp >> 6));
            out[written++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out[written++] = static_cast<char>(0xE0 | (cp >> 12));
            out[written++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[written++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out[written++] = static_cast<char>(0xF0 | (cp >> 18));
            out[written++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[written++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[written++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out[written] = '\0';
    return written;
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// At least `n` characters follow position p (none of them the terminator).
bool hasFollowing(const char* p, int n)
{
    // Stops at the first NUL, so a short text isn't read past its end.
    for (int i = 1; i <= n; ++i)
        if (p[i] == '\0')
            return false;
    return true;
}

} // namespace

int unicodeEscapesToUtf16(const char* text, uint16_t* out)
{
    if (!text || !out)
        return 0;
    int written = 0;
    const char* p = text;
    // An escape needs five characters after the backslash, the u and four more, so a shorter one
    // at the end of the text stops the loop. Any other character ends the reading as well, keeping
    // what was written so far.
    while (*p == '\\' && hasFollowing(p, 5) && p[1] == 'u') {
        p += 2;
        uint16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = hexValue(*p);
            if (digit < 0)
                break; // examined again as the start of the next escape
            unit = static_cast<uint16_t>(unit * 16 + digit);
            ++p;
        }
        out[written++] = unit;
    }
    out[written] = 0;
    return written;
}

int utf8ToAnsi(const char* utf8, char* out)
{
    if (!utf8 || !out)
        return 0;
    size_t length = std::strlen(utf8);
    std::memcpy(out, utf8, length + 1);
    return static_cast<int>(length);
}
