#pragma once
// A five-seat card table against a scripted game server, headless, with stepped frames and
// injected touches: the game's scene type, its server's name in the scenario, its room id and its
// game type are the fixture's parameters.
#include "CocosNet/NetSettingsFixture.h"
#include "support/GamePeerSession.h"
#include "support/NodeBounds.h"
#include "support/PeerWait.h"

#include "2d/Scene.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Helper.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

template <class Table> class CardTablePeerFixture : public NetSettingsFixture {
protected:
    CardTablePeerFixture(const char* serverName, const char* roomId, int gameType)
        : serverName(serverName), roomId(roomId), gameType(gameType)
    {
    }

    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        harness.reset();
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    void startTable(const std::string& scenarioFile)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(scenarioFile, scenario));
        startTable(scenario);
    }

    void startTable(qixpeer::Scenario scenario)
    {
        ASSERT_NO_FATAL_FAILURE(
            startGamePeer(peer, std::move(scenario), key(), serverName, roomId, "C0FFEE0123456789C0FFEE0123456789"));
        PlatformInfo::getInstance()->selectGame(gameType);
        cocos2d::HeadlessHarness::Options options;
        options.draw = std::getenv("QIX_FRAME_DIR") != nullptr;
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::Scene* scene = Table::createScene();
        table = dynamic_cast<Table*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        harness->runScene(scene);
        harness->step();
    }

    // Steps frames, letting the peer's messages in, until `done` holds (false after a generous
    // deadline that only guards against a hang).
    bool waitFor(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 90); }

    void tapNode(cocos2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisible());
        harness->tap(nodebounds::worldCentre(node));
        harness->step();
    }

    // A tap handled at once, with no frame stepped (no server message comes in meanwhile).
    void tapNow(cocos2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(nodebounds::worldCentre(node));
    }

    bool sent(const std::string& wire) const
    {
        for (const std::string& line : peer->transcript())
            if (line.find("client> " + wire) != std::string::npos)
                return true;
        return false;
    }
    int sentCount(const std::string& wire) const
    {
        int n = 0;
        for (const std::string& line : peer->transcript())
            if (line.find("client> " + wire) != std::string::npos)
                ++n;
        return n;
    }

    void saveFrame(const char* name)
    {
        if (const char* folder = std::getenv("QIX_FRAME_DIR")) {
            EXPECT_TRUE(harness->saveFrame(std::string(folder) + "/" + name));
        }
    }

    // After the login reply `login`, the server warns twice, plainly (254) and then closing (255):
    // the plain warning's OK only closes it; the closing one's OK leaves the table (8, then 102),
    // the socket closes and the scene being left gets no warning of it; then the hall opens.
    void playPlainThenClosingWarning(const std::string& login)
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario("timeout 60\n[server " + std::string(serverName) +
                                               "]\nport 0\nexpect_timeout 60\nexpect 1\nsend " + login +
                                               "\nexpect 91\nsend 254@careful\nwait 300\nsend 255@bye\n"
                                               "expect 8\nexpect 102\n",
                                           scenario, error))
            << error;
        startTable(scenario);
        cocos2d::Scene* tableScene = harness->runningScene();
        // The plain warning came first (the top tag), the closing one below it.
        ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag - 1) != nullptr; }));
        cocos2d::Node* plain = table->getChildByTag(UIWarning::kTopTag);
        cocos2d::Node* closing = table->getChildByTag(UIWarning::kTopTag - 1);
        tapNode(cocos2d::ui::Helper::seekNodeByName(cocos2d::ui::Helper::seekNodeByName(plain, "Node_warning"),
                                                    "Button_ok"));
        harness->step();
        EXPECT_FALSE(sent("!^^!8@$$"));
        cocos2d::Node* ok =
            cocos2d::ui::Helper::seekNodeByName(cocos2d::ui::Helper::seekNodeByName(closing, "Node_warning"), "Button_ok");
        ASSERT_NE(ok, nullptr);
        tapNow(ok);
        EXPECT_EQ(cocos2d::CCSocketServer::getInstance()->getStatus(), 0);
        int warnings = 0;
        for (cocos2d::Node* child : table->getChildren())
            warnings += child != closing && dynamic_cast<UIWarning*>(child) != nullptr;
        EXPECT_EQ(warnings, 0);
        finishPeer();
        EXPECT_TRUE(waitFor([&] { return harness->runningScene() != tableScene; })) << "on the way back to the hall";
    }

    void finishPeer()
    {
        ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    std::vector<std::string> logLines;
    std::unique_ptr<qixpeer::Peer> peer;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    Table* table = nullptr;

private:
    const char* serverName;
    const char* roomId;
    int gameType;
};
