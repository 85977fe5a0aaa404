#pragma once
// A game table headless: the shipped resources, a writable folder of the test's own, the log
// captured, and the scripted peer on 127.0.0.1 when a test starts one.
#include "GameHall/PlatformInfo.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "peer/Scenario.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class HeadlessTableFixture : public ::testing::Test {
protected:
    // `pngDirVariable` names the environment variable whose folder receives savePng's pictures;
    // frames are drawn only when it is set.
    explicit HeadlessTableFixture(const char* pngDirVariable) : pngVariable(pngDirVariable) {}

    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        cocos2d::HeadlessHarness::Options options;
        options.draw = std::getenv(pngVariable) != nullptr;
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setWritablePath(home.path());
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        TextTable::destroyInstance();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        harness.reset();
        if (peer)
            peer->stop();
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        cocos2d::CSLoader::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    // Starts the peer (its waits at `pacePercent` of their time) and points the session at its
    // game server `server`.
    void startPeer(qixpeer::Scenario scenario, const char* server, int pacePercent = 0, const char* roomId = "501")
    {
        std::string error;
        scenario.cipher.socketKey = "unused";
        scenario.loginKey = "unused";
        scenario.pacePercent = pacePercent;
        peer = std::make_unique<qixpeer::Peer>(scenario);
        ASSERT_TRUE(peer->start(error)) << error;
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setIp("127.0.0.1");
        session->setPort(peer->serverPort(server));
        session->setRoomId(roomId);
        session->setUid("demo");
        session->setKey("demosession");
    }

    // Steps frames until `done` holds (60 s of real time at most).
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
        if (const char* dir = std::getenv(pngVariable))
            harness->saveFrame(std::string(dir) + "/" + name);
    }
    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    // How often the wire text was sent.
    int sentCount(const std::string& wire) const
    {
        int n = 0;
        for (const std::string& line : logLines)
            if (line == "send:" + wire)
                ++n;
        return n;
    }

    TempDir home;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;

private:
    const char* pngVariable;
};
