/*
 * Gives the delegate tests a scene that writes down what it is told, and fresh process-wide
 * helpers for each test. SetUp drops the file and text singletons, points the new file helper at
 * the shipped resources and a temporary folder, then pins the random seed and hooks the log. Tests
 * feed messages through receive and compare the scene's events, the captured lines and the
 * delegate's records. TearDown releases the hook and the seed before it drops the singletons.
 */
#pragma once
#include "Shuihu/SHuGameDelegate.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include "GameHall/PlatformInfo.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records every scene callback as a line ("onNotice hello 3").
class RecordingShuihuScene : public IShuihuSceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onPlayResult() override { events.push_back("onPlayResult"); }
    void onDiceResult() override { events.push_back("onDiceResult"); }
    void onMaliResult() override { events.push_back("onMaliResult"); }
    void onMaliStart() override { events.push_back("onMaliStart"); }
    void onPartSwitch() override { events.push_back("onPartSwitch"); }
    void showWarning(const std::string& text) override { events.push_back("showWarning " + text); }
    void onNotice(const std::string& text, int count) override
    {
        events.push_back("onNotice " + text + " " + std::to_string(count));
    }
    void showWarningAndExit(const std::string& text) override { events.push_back("showWarningAndExit " + text); }

    std::vector<std::string> events;
};

// The shipped texts, a writable folder, the log captured and the random generators pinned.
class ShuihuDelegateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::FileUtils::destroyInstance();
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        files->setWritablePath(home.path());
        // Dropped only after the resource root is set, so the table made on next use meets the new
        // paths.
        TextTable::destroyInstance();
        cocos2d::seedRandom(7);
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must go before the fixture does; going
        // first also keeps lines logged by the teardown calls below out of logLines.
        cocos2d::setLogHook(nullptr);
        cocos2d::unpinRandomSeed();
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    static std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }
    // The texts of the "send:" log lines, in order.
    std::vector<std::string> sent() const { return sentCommands(logLines); }

    static void receive(SHuGameDelegate& delegate, const std::string& text)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(feedMessage(delegate, text));
    }

    std::vector<std::string> logLines;

private:
    TempDir home;
};
