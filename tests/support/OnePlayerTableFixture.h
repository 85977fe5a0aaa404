#pragma once
// A one-player table's tests (fruit machine, roulette): a headless engine of a given design size,
// the shipped texts and layouts, the log captured, repeatable random numbers, and the scripted
// peer serving "game" when a test plays against it.  Frames are drawn (and PNGs saved) when the
// environment variable the test names points at a folder.
#include "GameHall/PlatformInfo.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/CocosNet/INetDelegate.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "support/DelegateFeed.h"
#include "support/GamePeerSession.h"
#include "support/LogLines.h"
#include "support/PeerWait.h"
#include "support/TableSingletons.h"
#include "support/TempDir.h"
#include "ui/Text.h"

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

class OnePlayerTableFixture : public ::testing::Test {
protected:
    OnePlayerTableFixture(const char* pngDirVariable, const cocos2d::Size& designSize, const char* roomId)
        : OnePlayerTableFixture(pngDirVariable, designSize, designSize, roomId)
    {
    }
    // A window of `frameSize` showing `designSize` in show-all, as the program opens it.
    OnePlayerTableFixture(const char* pngDirVariable, const cocos2d::Size& designSize, const cocos2d::Size& frameSize,
                          const char* roomId)
        : pngDirVariable(pngDirVariable), designSize(designSize), frameSize(frameSize), roomId(roomId)
    {
    }

    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        cocos2d::HeadlessHarness::Options options;
        options.draw = std::getenv(pngDirVariable) != nullptr;
        options.designSize = designSize;
        options.frameSize = frameSize;
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setWritablePath(home.path());
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        TextTable::destroyInstance();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
        cocos2d::seedRandom(7);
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
        releaseTableSingletons();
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
        scenario.pacePercent = 0;
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, std::move(scenario), "unused", "game", roomId, "demosession"));
    }

    // Leaves the connection and checks that the peer saw everything it expected.
    void finishPeer()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    // Steps frames of simulated time until `done` holds (60 s of real time at most; 10 minutes
    // while drawing).  For what the board does by itself once the peer's messages are in.
    bool stepUntil(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, harness->renderer() ? 600 : 60); }

    // Frames of no simulated time until `done` holds, for what only the peer can bring about (a
    // reply, a message): however long the peer takes, the board's clocks (heartbeat, jackpot,
    // runs) stand still meanwhile.  120 s of real time at most.
    bool waitForServer(const std::function<bool()>& done) { return waitWithClockStill(*harness, done); }
    // How many server messages starting with `prefix` (e.g. "10@") the socket server has read.
    int receivedCount(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : logLines)
            n += line.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // Waits for the next server message starting with `prefix` after `before` of them.
    bool waitForReceived(const std::string& prefix, int before)
    {
        return waitForServer([&] { return receivedCount(prefix) > before; });
    }

    void savePng(const char* name)
    {
        if (const char* dir = std::getenv(pngDirVariable)) {
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + name)) << name;
        }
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
    // How often exactly this wire text was sent.
    int sentCount(const std::string& wire) const { return countSent(logLines, wire); }

    static std::string text(const char* key) { return TextTable::getInstance()->getString(key); }
    // The text of the warning on top of `owner`, "<none>" without one.
    static std::string warningText(cocos2d::Node* owner)
    {
        cocos2d::Node* warning = owner->getChildByTag(UIWarning::kTopTag);
        auto* label = warning ? dynamic_cast<cocos2d::ui::Text*>(findNode(warning, "Text_context")) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    static cocos2d::Vec2 centre(cocos2d::Node* node) { return node ? node->convertToWorldSpaceAR(cocos2d::Vec2::ZERO) : cocos2d::Vec2(); }

    // Hands a server text to a delegate as the socket server would.
    static void receive(cocos2d::INetDelegate& delegate, const std::string& wire)
    {
        ASSERT_TRUE(feedMessage(delegate, wire));
    }

    const char* pngDirVariable;
    cocos2d::Size designSize;
    cocos2d::Size frameSize;
    const char* roomId;
    TempDir home;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;
};
