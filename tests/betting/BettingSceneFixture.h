/*
 * Runs a real table scene without a window and lets a scripted peer play the server. A test calls
 * startPeer, creates and runs the scene, steps frames until the peer's messages have taken effect,
 * and ends with finishPeer, which reports what the peer missed. Log lines are gathered in logLines
 * through a hook, so tests can also check what was logged. SetUp and TearDown reset the
 * process-wide singletons, because one test's state would otherwise reach the next.
 */
#pragma once
// Both betting tables, headless, against the scripted peer on 127.0.0.1.
#include "BJL/BJLGameScene.h"
#include "BJL/BJLHistoryNodes.h"
#include "BJL/BJLOutCardNode.h"
#include "BJL/BJLPanels.h"
#include "GameHall/PlatformInfo.h"
#include "NN2/NN2GameScene.h"
#include "NN2/NN2HandNodes.h"
#include "NN2/NN2HistoryCircleNode.h"
#include "NN2/NN2Panels.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "support/GamePeerSession.h"
#include "support/LogLines.h"
#include "support/PeerWait.h"
#include "support/TableSingletons.h"
#include "support/TempDir.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace cocos2d;


// One "&" field of the room messages, itself divided by "#". The comma list holds the six chip
// values, so chip index 2 is worth 100.
inline const char* kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000#100000#100000#0#3000#3000";

class BettingSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        HeadlessHarness::Options options;
        // Frames are drawn only when pictures are wanted; savePng looks at the same variable, so
        // it never saves from a run without drawing.
        options.draw = std::getenv("QIX_BETTING_PNG_DIR") != nullptr;
        harness = std::make_unique<HeadlessHarness>(options);
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setWritablePath(home.path());
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        TextTable::destroyInstance();
        // The hook captures this fixture, so TearDown has to remove it before the object goes.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        // The delegate is detached before the close, so that closing cannot call into the table.
        // The scene goes next, while the hook still collects its lines, and the shared singletons
        // are released last.
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        harness.reset();
        if (peer)
            peer->stop();
        setLogHook(nullptr);
        releaseTableSingletons();
    }

    void startPeer(const std::string& script)
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        // Set after parsing, so it overrides the pace the scenario came with.
        scenario.pacePercent = 0;
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, std::move(scenario), "unused", "game", "701", "demosession"));
    }

    // Steps frames until `done` holds (60 s of real time at most).
    bool stepUntil(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 60); }

    // The own coins ("Text_myjinbi") and score ("Text_mychengji") under the player's labels.
    std::string ownLabel(Node* root, const char* name)
    {
        auto* label = dynamic_cast<ui::Text*>(harness->find(root, std::string("layout_textlabel/") + name));
        // A missing label gives a text that no expected value equals, so the check fails readably
        // instead of crashing.
        return label ? label->getString() : std::string("<missing>");
    }

    // This is the node's anchor point in world space, hence the centre only for nodes anchored in
    // the middle. A null node gives the origin.
    static Vec2 centre(Node* node) { return node ? node->convertToWorldSpaceAR(Vec2::ZERO) : Vec2(); }

    void savePng(const char* name)
    {
        if (const char* dir = std::getenv("QIX_BETTING_PNG_DIR")) {
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + name)) << name;
        }
    }

    // Leaves the table's connection and checks that the peer saw everything it expected.
    void finishPeer()
    {
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        // The connection is already closed here, so the peer can come to its end; its failures are
        // then added one by one to the test's own.
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    TempDir home;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;
};
