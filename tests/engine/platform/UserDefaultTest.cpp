/*
 * Tests the key-value settings store through its JSON file: typed reads and writes, fallback to
 * defaults, and recovery from damaged, unreadable or half-written files. Setters change the
 * instance in memory and flush writes the file, so a test that wants to see what was really stored
 * flushes and then reopens. The fixture points the singleton at a file in its own temporary
 * directory before each test. One test forks a child that saves endlessly and kills it, to show
 * that a save replaces the file as a whole.
 */
#include "base/UserDefault.h"

#include "support/TempDir.h"
#include "base/ccLog.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

using cocos2d::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override { UserDefault::setStoreFile(""); }

    // A fresh instance reading the file, as after a restart.
    UserDefault* reopen()
    {
        // Setting the path again is what makes getInstance read from disk, and values that were
        // not flushed are gone afterwards. Tests continue with the pointer returned here instead
        // of one obtained earlier.
        UserDefault::setStoreFile(file);
        return UserDefault::getInstance();
    }

    TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are constructed in
    // declaration order.
    std::string file = dir.path() + "store/UserDefault.json";
};

TEST_F(UserDefaultTest, ValuesSurviveARestart)
{
    UserDefault* ud = UserDefault::getInstance();
    // The quote and the newline need escaping in JSON, and the last three bytes are one UTF-8
    // character, so this value catches errors in either direction of the conversion.
    ud->setStringForKey("ACCOUNT", "player\"one\n\xe4\xb8\xad");
    ud->setIntegerForKey("PORT", -9090);
    ud->setBoolForKey("REMBERPWD", false);
    ud->setFloatForKey("VOL", 0.4f);
    ud->setDoubleForKey("RATE", 1e300);
    ud->setStringForKey("GONE", "x");
    ud->deleteValueForKey("GONE");
    ASSERT_TRUE(ud->flush());

    ud = reopen();
    // The defaults passed here differ from the stored values, so a lost key cannot pass for a
    // correct read. PORT would give 1 instead of -9090, and REMBERPWD would give true.
    EXPECT_EQ(ud->getStringForKey("ACCOUNT", "d"), "player\"one\n\xe4\xb8\xad");
    EXPECT_EQ(ud->getIntegerForKey("PORT", 1), -9090);
    EXPECT_EQ(ud->getBoolForKey("REMBERPWD", true), false);
    EXPECT_EQ(ud->getFloatForKey("VOL", 0), 0.4f);
    EXPECT_EQ(ud->getDoubleForKey("RATE", 0), 1e300);
    EXPECT_FALSE(ud->hasKey("GONE"));
}

TEST_F(UserDefaultTest, DefaultsForAbsentOrMismatchedKeys)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("S", "12");
    ud->setIntegerForKey("I", 7);
    // 1e12 is far above 2147483647, the largest 32-bit int, so reading it as an integer has to
    // fall back to the default instead of overflowing.
    ud->setDoubleForKey("BIG", 1e12);
    EXPECT_EQ(ud->getStringForKey("NONE", "dflt"), "dflt");
    EXPECT_EQ(ud->getIntegerForKey("NONE", 5), 5);
    EXPECT_EQ(ud->getBoolForKey("NONE", true), true);
    EXPECT_EQ(ud->getIntegerForKey("S", 3), 3);          // a text is not a number
    EXPECT_EQ(ud->getStringForKey("I", "t"), "t");
    EXPECT_EQ(ud->getBoolForKey("I", true), true);
    EXPECT_EQ(ud->getDoubleForKey("I", 0), 7.0);         // numbers convert between kinds
    EXPECT_EQ(ud->getIntegerForKey("BIG", -1), -1);      // out of range: the default
}

TEST_F(UserDefaultTest, NothingIsStoredBeforeFlush)
{
    UserDefault::getInstance()->setStringForKey("K", "v");
    EXPECT_EQ(reopen()->getStringForKey("K", "none"), "none");
}

TEST_F(UserDefaultTest, CorruptFileIsReadAsEmpty)
{
    // Covers a truncated object, valid JSON whose top level is not an object, an empty file, bytes
    // that are not UTF-8, and a key without a value.
    const char* bodies[] = {
        "{\"K\": \"v\"", "[1,2,3]", "\"text\"", "", "\xff\xfe garbage", "{\"K\": }", "null",
    };
    for (const char* body : bodies) {
        dir.write("store/UserDefault.json", body);
        std::vector<std::string> lines;
        cocos2d::setLogHook([&](const std::string& l) { lines.push_back(l); });
        UserDefault* ud = reopen();
        cocos2d::setLogHook(nullptr);
        EXPECT_EQ(ud->getStringForKey("K", "empty"), "empty") << body;
        ASSERT_FALSE(lines.empty()) << body;
        EXPECT_NE(lines[0].find("corrupt"), std::string::npos) << lines[0];
        EXPECT_EQ(dir.read("store/UserDefault.json.corrupt"), body); // kept aside for inspection
        // The store works normally afterwards.
        ud->setStringForKey("K", "new");
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ(reopen()->getStringForKey("K", ""), "new") << body;
    }
}

TEST_F(UserDefaultTest, LeftoverTempFileDoesNotDisturbTheStore)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("N", 1);
    ASSERT_TRUE(ud->flush());
    // What a save killed before its rename leaves behind.
    dir.write("store/UserDefault.json.tmp-AbC123", "{\"N\": 2, \"hal");
    // Three leftovers separate the rules for cleaning up: the first matches the store's name and
    // is made old, this one matches but is new, and the next is given another store's name.
    dir.write("store/UserDefault.json.tmp-Fresh1", "{\"N\": 4");
    dir.write("store/Other.json.tmp-AbC123", "other");
    const std::string stale = dir.path() + "store/UserDefault.json.tmp-AbC123";
    // Sets both the access and the modification time 3600 seconds back, so the test need not wait
    // for the file to age.
    const timeval old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(stale.c_str(), old), 0);
    ud = reopen();
    EXPECT_EQ(ud->getIntegerForKey("N", 0), 1);
    EXPECT_NE(::access(stale.c_str(), F_OK), 0) << "an hour-old temporary file is removed";
    EXPECT_EQ(::access((dir.path() + "store/UserDefault.json.tmp-Fresh1").c_str(), F_OK), 0)
        << "a fresh one may belong to a save still running";
    EXPECT_EQ(::access((dir.path() + "store/Other.json.tmp-AbC123").c_str(), F_OK), 0) << "not ours";
    ud->setIntegerForKey("N", 3);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("N", 0), 3);
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsNeverSavedOver)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("ACCOUNT", "player");
    ASSERT_TRUE(ud->flush());
    // Reading fails (as for a file of mode 000 when not root): the store must outlive this run.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // Root may read a file of mode 000, so the chmod alone would not make reading fail. In that
    // case the real store is moved aside and a folder takes its place.
    const bool rootReadsAnyway = ::access(file.c_str(), R_OK) == 0;
    if (rootReadsAnyway) {
        ::chmod(file.c_str(), 0600);
        ::rename(file.c_str(), (file + ".real").c_str());
        ::mkdir(file.c_str(), 0700); // a folder cannot be read as a file, by root either
    }
    ud = reopen();
    EXPECT_EQ(ud->getStringForKey("ACCOUNT", ""), "");
    ud->setStringForKey("ACCOUNT", "someone else");
    // The earlier read failed, so the instance does not know what the file holds. Saving now would
    // replace the player's settings with this nearly empty set, hence flush must report failure.
    EXPECT_FALSE(ud->flush());
    // Undoes whichever obstacle was set up. The folder has to be removed before the rename,
    // because a regular file cannot be renamed onto a directory.
    if (rootReadsAnyway) {
        ::rmdir(file.c_str());
        ::rename((file + ".real").c_str(), file.c_str());
    } else {
        ::chmod(file.c_str(), 0600);
    }
    EXPECT_EQ(reopen()->getStringForKey("ACCOUNT", ""), "player") << "the stored settings were not replaced";
}

// A process saving in a loop is killed at an arbitrary moment; the file must hold one whole save.
TEST_F(UserDefaultTest, KillDuringSaveKeepsACompleteStore)
{
    // 200 values of just over 1000 bytes make each save more than 200 KB, which gives the kill a
    // fair chance of landing in the middle of one.
    constexpr int kKeys = 200;
    // Carries one byte from child to parent after the third flush, so the kill cannot come before
    // a complete store exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        UserDefault* ud = UserDefault::getInstance();
        const std::string filler(1000, 'x');
        // The loop has no exit, so the child never returns into the test runner and ends only when
        // it is killed.
        for (int round = 1;; ++round) {
            for (int k = 0; k < kKeys; ++k)
                ud->setStringForKey("key" + std::to_string(k), std::to_string(round) + filler);
            ud->setIntegerForKey("round", round);
            ud->flush();
            if (round == 3)
                (void)!::write(ready[1], "r", 1);
        }
    }
    ::close(ready[1]);
    // With the parent's copy of the write end closed, this read returns 0 if the child dies early,
    // instead of blocking forever.
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it has stopped writing before the store is reopened.
    int status = 0;
    ::waitpid(child, &status, 0);

    UserDefault* ud = reopen();
    // The stored round says which save survived. Each key must carry that same number: with round
    // 5, "key0" has to be "5" followed by 1000 x characters, and a 4 or 6 there would mean two
    // saves were mixed.
    int round = ud->getIntegerForKey("round", 0);
    ASSERT_GE(round, 3);
    for (int k = 0; k < kKeys; ++k)
        ASSERT_EQ(ud->getStringForKey("key" + std::to_string(k)), std::to_string(round) + std::string(1000, 'x'))
            << "key " << k;
}

} // namespace
