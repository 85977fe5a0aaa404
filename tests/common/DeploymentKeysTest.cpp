#include "common/DeploymentKeys.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

bool hasShape(const std::string& key, size_t letters, size_t digits)
{
    if (key.size() != letters + digits)
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (i < letters ? !std::islower(c) : !std::isdigit(c))
            return false;
    }
    return true;
}

class DeploymentKeysTest : public ::testing::Test {
protected:
    void SetUp() override { savedRoot = cocos2d::FileUtils::getInstance()->getResourceRoot(); }
    void TearDown() override
    {
        cocos2d::FileUtils::getInstance()->setResourceRoot(savedRoot);
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
        DeploymentKeys::reload();
    }
    std::string useRootWith(const char* contents)
    {
        char dir[] = "/tmp/deploykeysXXXXXX";
        EXPECT_NE(mkdtemp(dir), nullptr);
        if (contents)
            std::ofstream(std::string(dir) + "/deployment.json") << contents;
        cocos2d::FileUtils::getInstance()->setResourceRoot(dir);
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
        DeploymentKeys::reload();
        return dir;
    }
    std::string savedRoot;
};

TEST_F(DeploymentKeysTest, ShippedFileHoldsBothKeys)
{
    cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    DeploymentKeys::reload();
    EXPECT_TRUE(hasShape(DeploymentKeys::socketMessageKey(), 7, 4)) << DeploymentKeys::socketMessageKey();
    EXPECT_TRUE(hasShape(DeploymentKeys::loginRecordKey(), 10, 4)) << DeploymentKeys::loginRecordKey();
}

TEST_F(DeploymentKeysTest, MissingOrBrokenFileGivesEmptyKeys)
{
    const char* cases[] = {nullptr, "", "{not json", "[\"a\"]", "{\"socketMessageKey\": 5}"};
    for (const char* contents : cases) {
        std::string dir = useRootWith(contents);
        EXPECT_EQ(DeploymentKeys::socketMessageKey(), "") << (contents ? contents : "(no file)");
        EXPECT_EQ(DeploymentKeys::loginRecordKey(), "");
        std::remove((dir + "/deployment.json").c_str());
        rmdir(dir.c_str());
    }
}

TEST_F(DeploymentKeysTest, ReadsTheDeployedValues)
{
    std::string dir = useRootWith("{\"socketMessageKey\": \"sock\", \"loginRecordKey\": \"login\"}");
    EXPECT_EQ(DeploymentKeys::socketMessageKey(), "sock");
    EXPECT_EQ(DeploymentKeys::loginRecordKey(), "login");
    std::remove((dir + "/deployment.json").c_str());
    rmdir(dir.c_str());
}

} // namespace
