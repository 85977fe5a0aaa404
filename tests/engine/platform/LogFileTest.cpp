/*
 * Exercises the log's file output: appending, rotation at a byte limit, file permissions and
 * targets that are not regular files. The log target, limit and hook are process-wide settings, so
 * each test sets them, logs, and then resets them before it examines what is on disk. Results are
 * read back through the file system rather than from the logger, using a temporary directory per
 * test.
 */
#include "base/ccLog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // Each text is 39 characters, 40 with its newline, so twenty of them come to at least 800
    // bytes against a limit of 200. That forces several rotations, enough to push "first 1" out of
    // the single old file.
    for (int i = 0; i < 20; ++i)
        cocos2d::log("line %02d of some length to fill the file", i);
    cocos2d::setLogHook(nullptr);
    cocos2d::setLogFileLimit(0);
    cocos2d::setLogFile("");

    std::string current = dir.read("logs/qixgame.log");
    std::string older = dir.read("logs/qixgame.log.1");
    EXPECT_LE(current.size(), 200u);
    EXPECT_FALSE(older.empty());
    // The two files are searched joined, so the check holds whichever side of a rotation the last
    // line lands on.
    EXPECT_NE((older + current).find("line 19 of"), std::string::npos);
    EXPECT_EQ(older.find("first 1"), std::string::npos); // only one old file is kept
    for (const char* name : {"logs/qixgame.log", "logs/qixgame.log.1"}) {
        struct stat info {};
        ASSERT_EQ(::stat((dir.path() + name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name << ": the log is the user's alone";
    }
}

TEST(LogFile, AnOpenLogIsNarrowedToTheUser)
{
    TempDir dir;
    const std::string file = dir.write("qixgame.log", "older lines\n");
    ::chmod(file.c_str(), 0644);
    cocos2d::setLogFile(file);
    cocos2d::log("a line");
    cocos2d::setLogFile("");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(dir.read("qixgame.log").find("older lines\n"), std::string::npos);
}

TEST(LogFile, ALogThatIsNoRegularFileIsNeitherRotatedNorNarrowed)
{
    // Tools log to "/dev/null"; rotating it would rename the device away. A pipe stands in here.
    TempDir dir;
    const std::string pipe = dir.path() + "log.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The read end has to be open before the log opens the pipe, because opening a FIFO for
    // writing blocks or fails without a reader. O_NONBLOCK lets this open return at once although
    // no writer exists yet.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    cocos2d::setLogFile(pipe);
    cocos2d::setLogFileLimit(100);
    for (int i = 0; i < 10; ++i)
        cocos2d::log("line %02d of some length to pass the limit", i);
    cocos2d::setLogFileLimit(0);
    cocos2d::setLogFile("");
    char text[4096] = {};
    const ssize_t got = ::read(reader, text, sizeof text - 1);
    ::close(reader);
    // A failed read gives -1, which would become a huge length if cast to size_t, so it is mapped
    // to an empty string.
    EXPECT_NE(std::string(text, got > 0 ? static_cast<size_t>(got) : 0u).find("line 09 of"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0) << "the pipe was renamed away";
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_NE(::stat((pipe + ".1").c_str(), &info), 0);
}

} // namespace
