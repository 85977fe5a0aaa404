/*
 * Checks that the two deployment keys are read from deployment.json in the resource root, and that
 * a file which is missing or malformed gives empty keys. The keys are kept between calls, so each
 * test points FileUtils at a root and then reloads them before asking.
 */
#include "support/TempDir.h"

#include "common/DeploymentKeys.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

bool hasShape(const std::string& key, size_t letters, size_t digits)
{
    if (key.size() != letters + digits)
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        // The character functions are defined only for unsigned char values and EOF, so a negative
        // char must be converted first.
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (i < letters ? !std::islower(c) : !std::isdigit(c))
            return false;
    }
    return true;
}

class DeploymentKeysTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Drops the test's root before reloading, so its keys do not reach the next test.
        cocos2d::FileUtils::destroyInstance();
        DeploymentKeys::reload();
    }
    // A resource root holding `contents` as deployment.json (no file for nullptr).
    void useRootWith(const char* contents)
    {
        root = std::make_unique<TempDir>();
        if (contents)
            root->write("deployment.json", contents);
        useRoot(root->path());
    }
    static void useRoot(const std::string& path)
    {
        cocos2d::FileUtils::destroyInstance();
        cocos2d::FileUtils::getInstance()->setResourceRoot(path);
        DeploymentKeys::reload();
    }
    // A member, so that the directory outlives the call that fills it.
    std::unique_ptr<TempDir> root;
};

TEST_F(DeploymentKeysTest, ShippedFileHoldsBothKeys)
{
    useRoot(QIX_SOURCE_DIR "/Resources");
    EXPECT_TRUE(hasShape(DeploymentKeys::socketMessageKey(), 7, 4)) << DeploymentKeys::socketMessageKey();
    EXPECT_TRUE(hasShape(DeploymentKeys::loginRecordKey(), 10, 4)) << DeploymentKeys::loginRecordKey();
}

TEST_F(DeploymentKeysTest, MissingOrBrokenFileGivesEmptyKeys)
{
    // In turn: no file, an empty one, broken JSON, an array where an object belongs, and a number
    // where a string belongs.
    for (const char* contents : {static_cast<const char*>(nullptr), "", "{not json", "[\"a\"]", "{\"socketMessageKey\": 5}"}) {
        useRootWith(contents);
        EXPECT_EQ(DeploymentKeys::socketMessageKey(), "") << (contents ? contents : "(no file)");
        EXPECT_EQ(DeploymentKeys::loginRecordKey(), "");
    }
}

TEST_F(DeploymentKeysTest, ReadsTheDeployedValues)
{
    useRootWith("{\"socketMessageKey\": \"sock\", \"loginRecordKey\": \"login\"}");
    EXPECT_EQ(DeploymentKeys::socketMessageKey(), "sock");
    EXPECT_EQ(DeploymentKeys::loginRecordKey(), "login");
}

} // namespace
