/*
 * Gives each betting test fresh singletons, a temporary writable folder and a captured log, then
 * takes them down again. A test feeds server texts to a delegate through receive and reads the
 * outcome from the log lines or from the callbacks that RecordingScene writes down.
 */
#pragma once
#include "support/DelegateFeed.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include "base/UserDefault.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConfig.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The shipped texts, a writable folder of the test's own and the log captured.
class BettingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops an instance left by earlier code, so the paths set below land on a new one.
        cocos2d::FileUtils::destroyInstance();
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        files->setWritablePath(home.path());
        TextTable::destroyInstance();
        // The hook holds this fixture's address, so TearDown has to remove it before the fixture
        // is destroyed.
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // Goes first, so nothing logged while the singletons below are destroyed reaches logLines.
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        GameConfig::destroyInstance();
        cocos2d::UserDefault::setStoreFile("");
        TextTable::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    static std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }
    // The texts of the "send:" log lines, in order.
    std::vector<std::string> sent() const { return sentCommands(logLines); }

    // Hands a server text to a delegate as the socket server would.
    template <class Delegate> static void receive(Delegate& delegate, const std::string& text)
    {
        // ASSERT_TRUE needs a function returning void; its failure leaves only this helper, and
        // the calling test runs on.
        ASSERT_TRUE(feedMessage(delegate, text));
    }

    std::vector<std::string> logLines;

private:
    // Being a member, the folder outlives TearDown and so is still there while the singletons are
    // destroyed.
    TempDir home;
};

// Records every scene callback as a line ("onBetPlaced 2 4", "showWarning <text> 1").
template <class Interface> class RecordingScene : public Interface {
public:
    void showWarning(const std::string& text, bool exitAfter) override
    {
        // The flag becomes the last word: a text "full" with exitAfter true is recorded as
        // "showWarning full 1".
        events.push_back("showWarning " + text + (exitAfter ? " 1" : " 0"));
    }
    // With override, Interface must declare each of these callbacks virtual with the same
    // signature, or the instantiation does not compile.
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onNewRound() override { events.push_back("onNewRound"); }
    void onBetStart() override { events.push_back("onBetStart"); }
    void onBetPlaced(int area, int chipIndex) override
    {
        events.push_back("onBetPlaced " + std::to_string(area) + " " + std::to_string(chipIndex));
    }
    void onBetUpdate() override { events.push_back("onBetUpdate"); }
    void onBetSync() override { events.push_back("onBetSync"); }
    void onRoundResult() override { events.push_back("onRoundResult"); }
    void onApplyBanker() override { events.push_back("onApplyBanker"); }
    void onBankerList(int listKind) override { events.push_back("onBankerList " + std::to_string(listKind)); }
    void onHistory() override { events.push_back("onHistory"); }
    void onPlayerList() override { events.push_back("onPlayerList"); }
    void onPlayerListMore() override { events.push_back("onPlayerListMore"); }

    // Kept in call order and never emptied here, so a test that looks at one step alone clears it
    // first.
    std::vector<std::string> events;
};
