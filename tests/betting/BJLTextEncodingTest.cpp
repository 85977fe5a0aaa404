#include "BJL/BJLTextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BJLTextEncoding, Utf8ToUtf16)
{
    struct Case {
        const char* in;
        std::vector<uint16_t> out; // empty with result 0: refused
    } cases[] = {
        {"A\xE4\xB8\xAD", {0x41, 0x4E2D}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xC0", {}},             // a lead byte, then the end
        {"\x80", {}},             // a continuation byte leads
        {"\xE4\x41\xAD", {}},     // not a continuation byte
        {"\xED\xA0\x80", {}},     // a surrogate
        {"", {}},
    };
    for (const Case& c : cases) {
        // The nonzero first unit makes a stale buffer visible if a conversion reports a unit it
        // did not write.
        uint16_t out[16] = {0xFFFF};
        int n = utf8ToUtf16(c.in, out);
        EXPECT_EQ(n, static_cast<int>(c.out.size())) << c.in;
        EXPECT_EQ(std::vector<uint16_t>(out, out + n), c.out) << c.in;
    }
}

TEST(BJLTextEncoding, Utf16ToUtf8AndEscapes)
{
    char out[16];
    const uint16_t pair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(utf16ToUtf8(pair, out), 4);
    EXPECT_EQ(std::string(out), "\xF0\x9F\x98\x80");
    const uint16_t lone[] = {0xDE00, 0};
    EXPECT_EQ(utf16ToUtf8(lone, out), 0);
    const uint16_t mixed[] = {0x41, 0xE9, 0x4E2D, 0};
    // One, two and three bytes make 6; the count leaves out the closing zero that std::string(out)
    // relies on.
    EXPECT_EQ(utf16ToUtf8(mixed, out), 6);
    EXPECT_EQ(std::string(out), "A\xC3\xA9\xE4\xB8\xAD");

    uint16_t units[8];
    // Conversion stops at the x, the first character outside an escape, and keeps the unit before
    // it.
    EXPECT_EQ(unicodeEscapesToUtf16("\\u00e9x", units), 1);
    EXPECT_EQ(units[0], 0x00E9);
    EXPECT_EQ(unicodeEscapesToUtf16("\\u12", units), 0);
    EXPECT_EQ(unicodeEscapesToUtf16("\\u4E2D\\u6587", units), 2);
    EXPECT_EQ(units[1], 0x6587);
    // Text that does not begin with an escape gives 0, even though a whole one follows.
    EXPECT_EQ(unicodeEscapesToUtf16("x\\u4E2D", units), 0);

    char copy[8];
    EXPECT_EQ(utf8ToAnsi("abc", copy), 3);
    EXPECT_EQ(std::string(copy), "abc");
}
