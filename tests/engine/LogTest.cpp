#include "base/ccLog.h"

#include <gtest/gtest.h>

TEST(Log, HookReceivesFormattedLine)
{
    std::string seen;
    cocos2d::setLogHook([&](const std::string& line) { seen = line; });
    cocos2d::log("send:%s %d", "1@a", 7);
    cocos2d::setLogHook(nullptr);
    EXPECT_EQ(seen, "send:1@a 7");
}
