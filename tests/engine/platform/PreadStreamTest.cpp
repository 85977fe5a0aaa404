#include "platform/PreadStream.h"

#include "support/TempDir.h"

#include <SDL_rwops.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::kPreadStreamBlockBytes;
using cocos2d::kPreadStreamBlocks;
using cocos2d::openPreadStream;

namespace {

// Bytes that differ from their neighbours, so a piece read from the wrong place shows.
std::string patterned(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 7919 + i / 1000) & 0xFF);
    return s;
}

std::string readAt(SDL_RWops* rw, Sint64 offset, size_t length)
{
    std::string out(length, '\0');
    if (SDL_RWseek(rw, offset, RW_SEEK_SET) != offset)
        return "seek failed";
    out.resize(SDL_RWread(rw, out.data(), 1, length));
    return out;
}

} // namespace

TEST(PreadStream, ReadsGiveTheFileBytesWhereverTheyFallAndHoweverOftenBlocksGiveWay)
{
    TempDir dir;
    const size_t blocks = kPreadStreamBlocks + 40; // more than the stream keeps
    const size_t block = kPreadStreamBlockBytes;
    const std::string content = patterned(blocks * block + 123);
    SDL_RWops* rw = openPreadStream(dir.write("font.ttf", content));
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(SDL_RWsize(rw), static_cast<Sint64>(content.size()));

    struct Case {
        Sint64 offset;
        size_t length;
    } cases[] = {
        {0, 2},
        {static_cast<Sint64>(block) - 2, 4},      // across a block border
        {static_cast<Sint64>(block) * 2 - 1, 1},
        {static_cast<Sint64>(block) * 3 - 10, 2 * block + 20}, // across four blocks
        {100, 20000},                             // a table-sized read
        {static_cast<Sint64>(content.size()) - 5, 5},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(readAt(rw, c.offset, c.length), content.substr(c.offset, c.length)) << c.offset;
        // Every block once, the first ones again after they gave way.
        for (size_t b = 0; b < blocks; ++b)
            ASSERT_EQ(readAt(rw, static_cast<Sint64>(b * block + 17), 30), content.substr(b * block + 17, 30)) << b;
    }

    // Reading past the end gives what there is, and whole items only.
    EXPECT_EQ(readAt(rw, static_cast<Sint64>(content.size()) - 3, 10), content.substr(content.size() - 3));
    EXPECT_EQ(readAt(rw, static_cast<Sint64>(content.size()) + 50, 10), "");
    char items[8];
    SDL_RWseek(rw, static_cast<Sint64>(content.size()) - 7, RW_SEEK_SET);
    EXPECT_EQ(SDL_RWread(rw, items, 4, 2), 1u);
    EXPECT_EQ(SDL_RWtell(rw), static_cast<Sint64>(content.size()) - 3);

    // Seeks from the current place and from the end; none before the start.
    SDL_RWseek(rw, 10, RW_SEEK_SET);
    EXPECT_EQ(SDL_RWseek(rw, 5, RW_SEEK_CUR), 15);
    EXPECT_EQ(SDL_RWseek(rw, -2, RW_SEEK_END), static_cast<Sint64>(content.size()) - 2);
    EXPECT_LT(SDL_RWseek(rw, -1, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0u);
    EXPECT_EQ(SDL_RWclose(rw), 0);

    EXPECT_EQ(openPreadStream(dir.path() + "missing.ttf"), nullptr);
    EXPECT_EQ(openPreadStream(dir.path()), nullptr); // a folder
}
