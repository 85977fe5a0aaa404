#include "base/ccLog.h"
#include "platform/MachineIdentity.h"
#include "platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

TEST(SystemBrowser, OpensOnlyWebAddressesWithAnArgumentVector)
{
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> logLines;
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

TEST(MachineIdentity, StableAndDistinguishesMachines)
{
    EXPECT_EQ(getSystemVolumeSerial(), getSystemVolumeSerial());
    EXPECT_EQ(foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"), foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"));
    EXPECT_NE(foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"), foldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda5"));
    EXPECT_EQ(foldMachineId(""), 2166136261u); // FNV-1a offset basis: the folding is the published one
    EXPECT_EQ(foldMachineId("a"), 0xe40c292cu);
}

} // namespace
