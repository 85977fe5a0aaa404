#pragma once
// The fruit machine's tests: a headless engine on a screen of 1920 x 1080, the shipped texts and
// layouts, the log captured, and the scripted peer when a test plays against it.
#include "GameHall/PlatformInfo.h"
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooGameLayer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Records the delegate's reports.
class RecordingSSGooScene : public SSGoo::ISSGooSceneCallback {
public:
    void onLogin() override { events.push_back("onLogin"); }
    void onRoomState() override { events.push_back("onRoomState"); }
    void onPlayResult() override { events.push_back("onPlayResult"); }
    void onDoubleUpResult() override { events.push_back("onDoubleUpResult"); }
    void showWarning(const std::string& text) override { events.push_back("showWarning " + text); }
    void showWarningAndExit(const std::string& text) override { events.push_back("showWarningAndExit " + text); }
    void onJackpot() override { events.push_back("onJackpot"); }
    void onPlayRefused(const std::string& text) override { events.push_back("onPlayRefused " + text); }
    void onDoubleUpRefused(const std::string& text) override { events.push_back("onDoubleUpRefused " + text); }
    std::vector<std::string> events;
};

class SSGooFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        cocos2d::HeadlessHarness::Options options;
        options.draw = std::getenv("QIX_SSGOO_PNG_DIR") != nullptr;
        // Drawn in the portrait shape the board runs in.
        options.designSize = cocos2d::Size(768, 1136);
        options.frameSize = cocos2d::Size(768, 1136);
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setWritablePath(home.path());
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        TextTable::destroyInstance();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
        cocos2d::seedRandom(11);
    }

    void TearDown() override
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::clearForcedRandomValues();
        harness.reset();
        if (peer)
            peer->stop();
        cocos2d::setLogHook(nullptr);
        cocos2d::unpinRandomSeed();
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::CSLoader::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    static std::string scenarioFile(const char* name)
    {
        std::ifstream in(std::string(QIX_SOURCE_DIR) + "/tests/scenarios/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void startPeer(const std::string& script)
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        scenario.cipher.socketKey = "unused";
        scenario.loginKey = "unused";
        scenario.pacePercent = 0;
        peer = std::make_unique<qixpeer::Peer>(scenario);
        ASSERT_TRUE(peer->start(error)) << error;
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setIp("127.0.0.1");
        session->setPort(peer->serverPort("game"));
        session->setRoomId("1301");
        session->setUid("demo");
        session->setKey("demosession");
    }

    void finishPeer()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    bool stepUntil(const std::function<bool()>& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void savePng(const char* name)
    {
        if (const char* dir = std::getenv("QIX_SSGOO_PNG_DIR"))
            harness->saveFrame(std::string(dir) + "/" + name);
    }

    bool logged(const std::string& part) const { return countLogged(part) > 0; }
    int countLogged(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                ++n;
        return n;
    }
    int sentCount(const std::string& wire) const
    {
        int n = 0;
        for (const std::string& line : logLines)
            if (line == "send:" + wire)
                ++n;
        return n;
    }
    // Sounds are checked by the player's attempt to play them (the tests ship no sound files).
    int played(const std::string& name) const { return countLogged("cannot play Sound/SSGoo/" + name + ".mp3"); }

    static std::string text(const char* key) { return TextTable::getInstance()->getString(key); }
    static cocos2d::Vec2 centre(cocos2d::Node* node) { return node ? node->convertToWorldSpaceAR(cocos2d::Vec2::ZERO) : cocos2d::Vec2(); }

    static void receive(cocos2d::INetDelegate& delegate, const std::string& wire)
    {
        cocos2d::CCMessage message;
        ASSERT_TRUE(message.parse(wire.c_str(), '@', '&')) << wire;
        delegate.onMessageReceived(&message);
    }

    TempDir home;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;
};
