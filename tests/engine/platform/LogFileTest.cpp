#include "base/ccLog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFile, LinesAreAppendedAndRotatedAtTheLimit)
{
    TempDir dir;
    std::string file = dir.path() + "logs/qixgame.log";
    cocos2d::setLogFile(file);
    cocos2d::setLogFileLimit(200);
    std::string hooked;
    cocos2d::setLogHook([&](const std::string& line) { hooked = line; });

    cocos2d::log("first %d", 1);
    EXPECT_EQ(hooked, "first 1"); // the hook still sees the bare line
    std::string text = dir.read("logs/qixgame.log");
    EXPECT_NE(text.find("first 1\n"), std::string::npos);

    for (int i = 0; i < 20; ++i)
        cocos2d::log("line %02d of some length to fill the file", i);
    cocos2d::setLogHook(nullptr);
    cocos2d::setLogFileLimit(0);
    cocos2d::setLogFile("");

    std::string current = dir.read("logs/qixgame.log");
    std::string older = dir.read("logs/qixgame.log.1");
    EXPECT_LE(current.size(), 200u);
    EXPECT_FALSE(older.empty());
    EXPECT_NE((older + current).find("line 19 of"), std::string::npos);
    EXPECT_EQ(older.find("first 1"), std::string::npos); // only one old file is kept
}

} // namespace
