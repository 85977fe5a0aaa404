#pragma once
#include "support/TempDir.h"

#include "base/UserDefault.h"
#include "base/ccLog.h"
#include "common/GameConfig.h"
#include "common/MessageCipher.h"
#include "common/ServerAddressConfig.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A resource root and a writable folder of the test's own, with the settings singletons reset
// before and after each test.  restart() drops them as a new run of the program would.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        restart();
        cocos2d::FileUtils::destroyInstance();
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(resources.path());
        files->setSearchPaths({});
        files->setWritablePath(home.path());
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        cocos2d::setLogHook(nullptr);
        restart();
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    static void restart()
    {
        GameConfig::destroyInstance();
        ServerAddressConfig::destroyInstance();
        cocos2d::UserDefault::setStoreFile("");
        // Files the tests wrote behind FileUtils' back must be found, as by a new run.
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    }

    // config.json holding the Base64 of `json`.
    void writeConfig(const std::string& json)
    {
        resources.write("config.json",
                        base64Encode(reinterpret_cast<const unsigned char*>(json.data()),
                                     static_cast<unsigned int>(json.size())));
    }

    bool logged(const std::string& text) const
    {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TempDir resources;
    TempDir home;
    std::vector<std::string> logLines;
};
