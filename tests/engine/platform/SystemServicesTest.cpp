/*
 * Covers two platform services: handing a web address to the desktop browser, and deriving a
 * number from the machine's id. Address filtering is tested with a launch hook that records the
 * argument vector, so no process starts. The fixture then runs real launches against a small
 * script found through PATH, with the scheduler driven by hand because a launcher's exit status is
 * picked up during frame updates. Environment variables and the log hook are process-wide, so the
 * fixture restores them after each test.
 */
#include "base/ccLog.h"
#include "platform/MachineIdentity.h"
#include "platform/SystemBrowser.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <thread>
#include <chrono>
#include <algorithm>
#include "support/TempDir.h"
#include "base/Scheduler.h"
#include "base/Director.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

TEST(SystemBrowser, OpensOnlyWebAddressesWithAnArgumentVector)
{
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> logLines;
    // Returning true reports a successful launch, so the result of openSystemBrowser depends on
    // its own check of the address.
    setBrowserLaunchHook([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    setLogHook([&](const std::string& line) { logLines.push_back(line); });

    struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.com/bank.aspx?id=7&key=k", true},
        {"HTTPS://example.com", true},
        {"https://127.0.0.1:8080/a;b'c$(x)", true}, // shell characters are harmless without a shell
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"http://", false},
        {"http:///path", false},
        {"-http://example.com", false},
        {"http://example.com/a b", false},
        {"http://example.com/\nrm", false},
    };
    for (const auto& c : cases) {
        // Both lists are emptied for each case, so the sizes checked below belong to this address
        // alone.
        launched.clear();
        logLines.clear();
        EXPECT_EQ(openSystemBrowser(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            ASSERT_EQ(logLines.size(), 1u) << c.url;
            EXPECT_NE(logLines[0].find("refused"), std::string::npos);
        }
    }
    setLogHook(nullptr);
    setBrowserLaunchHook(nullptr);
}

// The real launch: a stand-in xdg-open on PATH, a display named in the environment.
class BrowserLaunchTest : public ::testing::Test {
protected:
    // Saves PATH, DISPLAY and WAYLAND_DISPLAY in that order, which TearDown relies on by index. An
    // unset variable is stored as an empty string, because constructing a std::string from a null
    // getenv result is not allowed. The script's folder goes first in PATH so that it is found
    // ahead of an installed xdg-open.
    void SetUp() override
    {
        saved = {getenv("PATH") ? getenv("PATH") : "", getenv("DISPLAY") ? getenv("DISPLAY") : "",
                 getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : ""};
        ::setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
        ::setenv("DISPLAY", ":99", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        ::setenv("PATH", saved[0].c_str(), 1);
        // An empty saved value means the variable was unset or empty, and it is unset again.
        // WAYLAND_DISPLAY needs no such branch, since SetUp has already removed it.
        saved[1].empty() ? ::unsetenv("DISPLAY") : ::setenv("DISPLAY", saved[1].c_str(), 1);
        if (!saved[2].empty())
            ::setenv("WAYLAND_DISPLAY", saved[2].c_str(), 1);
        setLogHook(nullptr);
    }
    // Writes an xdg-open script that records its argument count and then each argument on its own
    // line, and exits with the given status. One address therefore leaves "1", a newline, the
    // address and a newline in the args file; an address split into two words would start with
    // "2".
    void standIn(int status)
    {
        const std::string script = bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                                             bin.path() + "args\"\nexit " + std::to_string(status) + "\n");
        ::chmod(script.c_str(), 0700);
    }
    // Runs frames until the launcher has been collected (it is watched by the frame loop).
    void waitForLauncher()
    {
        // Allows about 6 seconds (3000 times 2 ms) for the script to write its arguments. The loop
        // ends quietly on a timeout, and the caller's own checks then fail.
        for (int i = 0; i < 3000 && bin.read("args").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The args file appears before the script exits, so this pause gives the process time to
        // finish and have a status to collect.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Runs a fixed 200 updates of 0.05, which is 10 seconds of scheduler time in about one
        // second of real time.
        for (int i = 0; i < 200; ++i) {
            Director::getInstance()->getScheduler()->update(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    TempDir bin;
    std::vector<std::string> saved;
    std::vector<std::string> logLines;
};

TEST_F(BrowserLaunchTest, TheLauncherGetsTheAddressAsOneArgument)
{
    standIn(0);
    bool failed = false;
    const std::string url = "https://example.com/a b?x=1&y='2'";
    ASSERT_FALSE(openSystemBrowser(url)) << "a space is refused";
    // The $(id) would be replaced by the output of a command if a shell ever expanded the address,
    // so finding it unchanged in args shows that none did.
    const std::string good = "https://example.com/page?x=1&y=$(id)";
    ASSERT_TRUE(openSystemBrowser(good, [&] { failed = true; }));
    waitForLauncher();
    EXPECT_EQ(bin.read("args"), "1\n" + good + "\n");
    EXPECT_FALSE(failed);
}

TEST_F(BrowserLaunchTest, FailuresAreReportedNeverSilent)
{
    standIn(3);
    bool failed = false;
    // The call still returns true, because the launch itself succeeded. Status 3 is known only
    // later, so it arrives through the callback while frames run.
    ASSERT_TRUE(openSystemBrowser("https://example.com/", [&] { failed = true; }));
    waitForLauncher();
    EXPECT_TRUE(failed) << "a launcher that exits with a failure status is reported";

    ::unlink((bin.path() + "xdg-open").c_str());
    ::setenv("PATH", bin.path().c_str(), 1);
    EXPECT_FALSE(openSystemBrowser("https://example.com/")) << "no launcher at all";

    // The launcher is put back first, so that the missing display is the reason for this failure.
    // SetUp has already unset WAYLAND_DISPLAY, which leaves neither kind of display named.
    standIn(0);
    ::unsetenv("DISPLAY");
    EXPECT_FALSE(openSystemBrowser("https://example.com/")) << "no display";
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("no display") != std::string::npos; }));
}

TEST(MachineIdentity, StableAndDistinguishesMachines)
{
    EXPECT_EQ(getSystemVolumeSerial(), getSystemVolumeSerial());
    EXPECT_EQ(foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"), foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"));
    // The two ids differ only in their last digit, so a fold that dropped the tail of the text
    // would fail here.
    EXPECT_NE(foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"), foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda5"));
    EXPECT_EQ(foldMachineId(""), 2166136261u); // FNV-1a offset basis: the folding is the published one
    // One FNV-1a step: the offset basis is XORed with 0x61, the byte for "a", then multiplied by
    // the prime 16777619 modulo 2^32.
    EXPECT_EQ(foldMachineId("a"), 0xe40c292cu);
}

} // namespace
