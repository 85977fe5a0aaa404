/*
 * Feeds byte pieces to a framer that cuts a stream into texts at NUL bytes, and compares the texts
 * handed on. Pieces stand for separate socket reads, so a text may begin in one and end in a later
 * one. The table tests go through one helper that also counts log lines; the last test drives the
 * framer directly to see its state between feeds.
 */
#include "common/CocosNet/NulFramer.h"

#include "base/ccLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::NulFramer;

namespace {

// One framer takes all the pieces in turn, so unfinished text carries over from piece to piece.
std::vector<std::string> framed(const std::vector<std::string>& pieces, int* logLines = nullptr)
{
    int lines = 0;
    cocos2d::setLogHook([&lines](const std::string&) { ++lines; });
    NulFramer framer;
    std::vector<std::string> texts;
    for (const auto& piece : pieces)
        framer.feed(piece.data(), piece.size(), [&texts](const char* text, size_t length) {
            // std::string(text) stops at the first NUL, so equal sizes show that the text has none
            // inside and one right behind it.
            EXPECT_EQ(std::string(text).size(), length) << "handed on NUL-terminated";
            texts.emplace_back(text, length);
            return true;
        });
    cocos2d::setLogHook(nullptr);
    if (logLines)
        *logLines = lines;
    return texts;
}

// The size is passed because a plain conversion from the literal would stop at its first NUL.
std::string bytes(const char* literal, size_t size) { return std::string(literal, size); }

TEST(NulFramer, CutsJoinsAndSkips)
{
    const std::string big(NulFramer::kMaxText, 'x');
    const struct { std::vector<std::string> pieces; std::vector<std::string> texts; } cases[] = {
        {{bytes("a\0b\0", 4)}, {"a", "b"}},
        {{bytes("a\0\0b\0", 5)}, {"a", "b"}},                  // empty text skipped, rest kept
        {{bytes("\0\0\0", 3)}, {}},
        {{"25@1&", bytes("3,4\0", 4)}, {"25@1&3,4"}},           // split across reads
        {{"2", "5", "@", "x", bytes("\0", 1)}, {"25@x"}},         // one byte at a time
        {{bytes("a\0par", 5), bytes("t\0b", 3)}, {"a", "part"}}, // "b" waits for its end
        {{big, bytes("\0", 1)}, {big}},                           // the longest text kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(framed(c.pieces), c.texts);
}

TEST(NulFramer, OverlongTextsAreDroppedUpToTheirEnd)
{
    const std::string tooBig(NulFramer::kMaxText + 1, 'x');
    // The limit applies to the joined text, not to the piece: 3000 + 3000 + 1 bytes of y make one
    // text of 6001. The z row never ends, yet it must be logged too.
    const struct { std::vector<std::string> pieces; std::vector<std::string> texts; } cases[] = {
        {{tooBig + bytes("\0ok\0", 4)}, {"ok"}},
        {{tooBig, "more", "and more", bytes("\0ok\0", 4)}, {"ok"}},
        {{std::string(3000, 'y'), std::string(3000, 'y'), bytes("y\0ok\0", 5)}, {"ok"}},
        {{std::string(8192, 'z')}, {}},
    };
    for (const auto& c : cases) {
        int lines = 0;
        EXPECT_EQ(framed(c.pieces, &lines), c.texts);
        EXPECT_EQ(lines, 1) << "one log line per dropped text";
    }
}

TEST(NulFramer, HandlerCanStopTheRestAndResetForgetsUnfinishedText)
{
    NulFramer framer;
    std::vector<std::string> texts;
    auto stopAfterFirst = [&texts](const char* text, size_t length) {
        texts.emplace_back(text, length);
        return false;
    };
    const std::string input = bytes("a\0b\0half", 8);
    framer.feed(input.data(), input.size(), stopAfterFirst);
    EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
    // Stopping also throws away what followed in the same feed: neither "b" nor "half" is kept.
    EXPECT_EQ(framer.unfinishedLength(), 0u);

    const std::string half = "half";
    framer.feed(half.data(), half.size(), stopAfterFirst);
    EXPECT_EQ(framer.unfinishedLength(), 4u);
    framer.reset();
    const std::string end = bytes("!\0", 2);
    framer.feed(end.data(), end.size(), stopAfterFirst);
    // Without the reset this would be "half!".
    EXPECT_EQ(texts.back(), "!");
}

} // namespace
