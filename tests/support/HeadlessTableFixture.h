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
#include "support/GamePeerSession.h"
#include "support/LogLines.h"
#include "support/PeerWait.h"
#include "support/TableSingletons.h"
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
        releaseTableSingletons();
    }

    // Starts the peer (its waits at `pacePercent` of their time) and points the session at its
    // game server `server`.
    void startPeer(qixpeer::Scenario scenario, const char* server, int pacePercent = 0, const char* roomId = "501")
    {
        scenario.pacePercent = pacePercent;
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, std::move(scenario), "unused", server, roomId, "demosession"));
    }

    // Steps frames until `done` holds (60 s of real time at most).
    bool stepUntil(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 60); }

    void savePng(const char* name)
    {
        if (const char* dir = std::getenv(pngVariable)) {
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + name)) << name;
        }
    }
    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }
    // How often the wire text was sent.
    int sentCount(const std::string& wire) const { return countSent(logLines, wire); }

    TempDir home;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;

private:
    const char* pngVariable;
};
