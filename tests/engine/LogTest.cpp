/*
 * Checks that the log hook receives each line formatted and uncut.
 */
#include "base/ccLog.h"

#include <gtest/gtest.h>

TEST(Log, HookReceivesFormattedLine)
{
    std::string seen;
    cocos2d::setLogHook([&](const std::string& line) { seen = line; });
    cocos2d::log("send:%s %d", "1@a", 7);
    // The hook writes to a local string, so it must go before that string does.
    cocos2d::setLogHook(nullptr);
    EXPECT_EQ(seen, "send:1@a 7");
}

TEST(Log, LongLinesAreKeptWhole)
{
    std::string seen;
    cocos2d::setLogHook([&](const std::string& line) { seen = line; });
    // Lengths just around 256, and one far beyond.
    for (size_t length : {255u, 256u, 257u, 3000u}) {
        const std::string text(length, 'x');
        cocos2d::log("%s", text.c_str());
        EXPECT_EQ(seen, text) << length;
    }
    cocos2d::setLogHook(nullptr);
}
