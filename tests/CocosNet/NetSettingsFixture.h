#pragma once
#include "support/TempDir.h"

#include "base/UserDefault.h"
#include "common/DeploymentKeys.h"
#include "common/GameConfig.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>

// Settings of the test's own (a fresh writable folder, the shipped deployment keys) and a way to
// choose the message encipherment mode.
class NetSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        files->setWritablePath(home.path());
    }
    void TearDown() override { reset(); }

    static void setMode(const std::string& mode) { GameConfig::getInstance()->setIsEncrypt(mode); }
    static std::string key() { return DeploymentKeys::socketMessageKey(); }

private:
    static void reset()
    {
        GameConfig::destroyInstance();
        cocos2d::UserDefault::setStoreFile("");
        cocos2d::FileUtils::destroyInstance();
        DeploymentKeys::reload();
    }

    TempDir home;
};
