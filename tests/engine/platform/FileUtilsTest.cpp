/*
 * Checks how FileUtils finds, remembers and writes files, using real temporary folders. The
 * fixture points the shared instance at an empty resource root and a separate writable folder, and
 * destroys it after each test so that no path or remembered result reaches the next one. The tests
 * at the end change environment variables for one scope and check the folders chosen from them; a
 * variable read when the instance is built needs the old instance destroyed first.
 */
#include "platform/FileUtils.h"

#include "support/TempDir.h"
#include "base/ccLog.h"
#include "platform/UserDataDir.h"
#include "renderer/Image.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

using cocos2d::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fu = FileUtils::getInstance();
        fu->setResourceRoot(root.path());
        // Given without a closing slash and for a folder that does not exist yet;
        // WritablePathIsCreatedOnDemand relies on both.
        fu->setWritablePath(writable.path() + "user");
        fu->setSearchPaths({});
    }
    // Runs before the two TempDir members are destroyed, so the instance never outlives its
    // folders.
    void TearDown() override { FileUtils::destroyInstance(); }

    TempDir root;
    TempDir writable;
    FileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsInOrderThenRoot)
{
    root.write("Public/a.txt", "public");
    root.write("Sound/a.txt", "sound");
    root.write("Sound/only.txt", "sound-only");
    root.write("top.txt", "root");
    root.write("Fnt/x.ttf", "font");
    root.write("Public/Fnt/x.ttf", "public font");
    root.write("dl/a.txt", "download");

    fu->setSearchPaths({"Public", "Sound"});
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"a.txt", "public"},          // first search path wins
        {"only.txt", "sound-only"},   // later search path
        {"top.txt", "root"},          // the root is searched after the paths
        {"Fnt/x.ttf", "public font"}, // a name with folders, under a search path first
        {"missing.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fu->getStringFromFile(c.name), c.expected) << c.name;

    // An absolute search path (the downloads folder) put in front takes precedence.
    fu->addSearchPath(root.path() + "dl", true);
    // The second argument put the folder at the front, so it beats both "Public" and "Sound",
    // which hold an a.txt too.
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "download");
    // The setter replaces the whole list.
    fu->setSearchPaths({"Sound"});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "sound");
    // "Public" has left the list and "Sound" has no such file, so the search falls through to the
    // root's own copy.
    EXPECT_EQ(fu->getStringFromFile("Fnt/x.ttf"), "font");
}

TEST_F(FileUtilsTest, CaseInsensitiveFallback)
{
    root.write("GameHall/Qp_Bg.PNG", "image");
    // These two names differ only in case, so the test needs a file system that tells them apart.
    root.write("Csb/Exact.csb", "exact");
    root.write("Csb/exact.csb", "lower");
    root.write("BackGround/bg.png", "background");
    // "Csb" is searched before the root, yet the root's exact "shared.png" must win. Exact names
    // are therefore tried in every place before any case variant is accepted.
    root.write("Csb/SHARED.png", "variant");
    root.write("shared.png", "exact in the root");
    fu->setSearchPaths({"Csb", "Background"});

    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"gamehall/qp_bg.png", "image"},
        {"GAMEHALL/QP_BG.png", "image"},
        {"Exact.csb", "exact"},  // an exact match beats a case variant
        {"exact.csb", "lower"},
        {"EXACT.CSB", "exact"},  // several variants: the same choice every time
        {"gamehall/qp_bg.pn", ""},
        {"bg.png", "background"}, // the search path itself differs in case
        {"shared.png", "exact in the root"}, // an exact match anywhere beats an earlier variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(fu->getStringFromFile(c.name), c.expected) << c.name;
    // The result carries the spelling found on disk, not the one asked for, so it can be opened
    // directly.
    EXPECT_EQ(fu->fullPathForFilename("gamehall/QP_BG.png"), root.path() + "GameHall/Qp_Bg.PNG");
}

TEST_F(FileUtilsTest, ExistenceAndFullPath)
{
    std::string file = root.write("Public/f.bin", "x");
    root.write("Public/sub/inner.txt", "y");
    fu->setSearchPaths({"Public"});
    EXPECT_TRUE(fu->isFileExist("f.bin"));
    EXPECT_TRUE(fu->isFileExist(file));
    EXPECT_EQ(fu->fullPathForFilename("f.bin"), file);
    EXPECT_FALSE(fu->isFileExist("sub")); // a folder is not a file
    EXPECT_FALSE(fu->isFileExist(""));
    EXPECT_TRUE(fu->isDirectoryExist("sub"));
    EXPECT_EQ(fu->fullPathForFilename("nothing.png"), "");
}

TEST_F(FileUtilsTest, MissingFileIsLoggedOnceAndGivesEmptyData)
{
    int lines = 0;
    // Counts just the lines that name this file, so unrelated log output cannot upset the result.
    cocos2d::setLogHook([&](const std::string& line) {
        if (line.find("gone.png") != std::string::npos)
            ++lines;
    });
    // Three rounds with two readers each make six failed reads, for a single log line.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fu->getDataFromFile("gone.png").isNull());
        EXPECT_EQ(fu->getStringFromFile("gone.png"), "");
    }
    // The hook refers to the local counter and must be gone before that goes out of scope.
    cocos2d::setLogHook(nullptr);
    EXPECT_EQ(lines, 1);
}

// A failed search walks every folder (and case-folds each name), so its result is remembered as
// a found path is, until something that can change the answer happens.
TEST_F(FileUtilsTest, NameNotFoundIsRememberedUntilTheSearchCanChange)
{
    cocos2d::Image picture;
    const unsigned char pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(picture.initWithRGBA(pixel, 1, 1));
    // The order of the rows matters: "file removed" deletes the other.txt that "file written" has
    // just made.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"search paths set", [&] { fu->setSearchPaths({}); }},
        {"search path added", [&] { fu->addSearchPath("Public"); }},
        {"resource root set", [&] { fu->setResourceRoot(root.path()); }},
        {"file written", [&] { fu->writeStringToFile("x", "other.txt"); }},
        {"file removed", [&] { fu->removeFile("other.txt"); }},
        {"image saved", [&] { picture.saveToFile(writable.path() + "shot.png"); }},
        {"purged", [&] { fu->purgeCachedEntries(); }},
    };
    // Each round asks for a missing file, creates it without FileUtils knowing, and sees the
    // remembered miss still answered. Then the change is made, and the same name must be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(fu->isFileExist("late.txt"));
        const std::string late = root.write("late.txt", "here now");
        // Shows that the miss is really remembered: the file is on disk by now, and without the
        // memory this would be true.
        EXPECT_FALSE(fu->isFileExist("late.txt"));
        EXPECT_EQ(fu->getStringFromFile("late.txt"), "");
        c.change();
        EXPECT_EQ(fu->getStringFromFile("late.txt"), "here now");
        ::unlink(late.c_str());
        // The file was deleted behind FileUtils' back, so the remembered found path has to be
        // dropped too, or the next round would not start with a miss.
        fu->purgeCachedEntries();
    }
}

TEST_F(FileUtilsTest, BinaryRoundTripThroughWritablePath)
{
    // Zero bytes at the start, in the middle and at the end would cut the data short if it were
    // handled as a C string.
    const unsigned char bytes[] = {0, 1, 0xff, 0, '\n', 0x80, 0};
    cocos2d::Data data(bytes, sizeof bytes);
    EXPECT_TRUE(fu->createDirectory("DownLoad/sub"));
    std::string path = fu->getWritablePath() + "DownLoad/sub/blob.bin";
    ASSERT_TRUE(fu->writeDataToFile(data, path));
    cocos2d::Data back = fu->getDataFromFile(path);
    ASSERT_EQ(back.getSize(), sizeof bytes);
    EXPECT_EQ(std::memcmp(back.getBytes(), bytes, sizeof bytes), 0);

    // A relative name is written under the writable path and replaces the old content whole.
    ASSERT_TRUE(fu->writeStringToFile("first version, longer", "note.txt"));
    // The new text is shorter than the old, so a file that was not truncated would show the tail
    // of the first version.
    ASSERT_TRUE(fu->writeStringToFile("second", "note.txt"));
    EXPECT_EQ(fu->getStringFromFile(fu->getWritablePath() + "note.txt"), "second");
    EXPECT_TRUE(fu->removeFile("note.txt"));
    EXPECT_FALSE(fu->isFileExist(fu->getWritablePath() + "note.txt"));
    // Nothing is left to remove, which is reported as false.
    EXPECT_FALSE(fu->removeFile("note.txt"));
    // Writing into a folder that does not exist fails cleanly.
    EXPECT_FALSE(fu->writeStringToFile("x", writable.path() + "no/such/folder/f.txt"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemand)
{
    std::string dir = fu->getWritablePath();
    // The closing slash has been added, so callers can append a name directly.
    EXPECT_EQ(dir, writable.path() + "user/");
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

} // namespace

namespace {

// Sets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        // The old value is copied before the variable changes, because setenv() and unsetenv() may
        // invalidate the pointer that getenv() returned.
        const char* old = std::getenv(name);
        // Keeps a variable that was unset apart from one set to an empty value, so the destructor
        // can restore either.
        _had = old != nullptr;
        if (old)
            _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_had)
            ::setenv(_name.c_str(), _old.c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }

private:
    std::string _name, _old;
    bool _had = false;
};

TEST(UserDataDir, EnvironmentDecidesTheFolder)
{
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/t/w", "/x", "/h", "/t/w/"},
        {nullptr, "/x/data", "/h", "/x/data/qixgame/"},
        {nullptr, "relative", "/h", "/h/.local/share/qixgame/"}, // a relative XDG path is ignored
        {nullptr, nullptr, "/h/", "/h/.local/share/qixgame/"},
        {"", nullptr, "/h", "/h/.local/share/qixgame/"},
    };
    for (const Case& c : cases) {
        // The three guards end with each round, so no case sees the variables of the one before.
        ScopedEnv a("QIX_WRITABLE_PATH", c.override), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        // Streaming a null char pointer is not allowed, hence the "-" for cases without an
        // override.
        EXPECT_EQ(cocos2d::defaultUserDataDir(), c.expected) << (c.override ? c.override : "-");
    }
}

TEST(FileUtilsRoot, EnvironmentOverridesTheResourceRoot)
{
    TempDir dir;
    dir.write("chinese.json", "[]");
    ScopedEnv env("QIX_RESOURCES", dir.path().c_str());
    // The root is chosen when the instance is built, so an instance left from earlier would not
    // see the variable.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), dir.path());
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("chinese.json"), "[]");
    // Drops the instance that points into the temporary folder before the folder is removed and
    // the variable restored.
    FileUtils::destroyInstance();
}

} // namespace
