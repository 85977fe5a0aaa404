/*
 * Drives a game scene from a test: SetUp builds the engine and installs the hooks, one of the
 * startPeer methods starts the scripted server, enter runs the scene, and tap and stepUntil move
 * it on. The hooks append to logLines and sounds, which sentOf, logged and played search
 * afterwards. The warning helpers look below root, so enter has to come before them. finishPeer
 * ends a test by turning what the peer found wrong into test failures.
 */
#pragma once
// A one-player game's scene headless against the scripted peer, with the log and the sounds
// captured: silent sound files stand under every name the game plays, so the play hook sees each.
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Texture2D.h"
#include "support/GamePeerSession.h"
#include "support/LogLines.h"
#include "support/PeerWait.h"
#include "support/SoundFiles.h"
#include "support/TableSingletons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

class WheelSceneFixture : public ::testing::Test {
protected:
    WheelSceneFixture(const char* serverName, std::vector<std::string> soundFiles)
        : server(serverName), soundNames(std::move(soundFiles))
    {
    }

    void SetUp() override
    {
        using namespace cocos2d;
        SoundPlayer::destroyInstance();
        HeadlessHarness::Options options;
        options.draw = std::getenv("QIX_WHEEL_PNG_DIR") != nullptr;
        harness = std::make_unique<HeadlessHarness>(options);
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setWritablePath(home.path());
        // TempDir::write creates folders on the way, so a name may contain slashes.
        for (const std::string& name : soundNames)
            sounds_.write(name, makeSilentMp3(2));
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", sounds_.path()});
        TextTable::destroyInstance();
        seedRandom(2026);
        // Both hooks capture this fixture, so TearDown has to clear them before it is destroyed.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
        experimental::AudioEngine::setPlayHook(
            [this](const experimental::AudioEngine::PlayRecord& record) { sounds.push_back(record.path); });
    }

    // The delegate is detached before the socket closes, so closing reports to no scene. The log
    // hook outlives the harness, so lines logged while the scene is torn down are still captured.
    // The singletons go last, as the steps before still use them.
    void TearDown() override
    {
        using namespace cocos2d;
        experimental::AudioEngine::setPlayHook(nullptr);
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        harness.reset();
        if (peer)
            peer->stop();
        setLogHook(nullptr);
        unpinRandomSeed();
        releaseTableSingletons();
    }

    void startPeer(qixpeer::Scenario& scenario)
    {
        // Overwrites whatever pace the script set, in the caller's own scenario.
        scenario.pacePercent = 100;
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, scenario, "unused", server, "1001", "demosession"));
    }
    void startPeerText(const std::string& script)
    {
        qixpeer::Scenario scenario;
        std::string error;
        // A failed assertion leaves only this method; the test itself runs on unless it checks for
        // the fatal failure.
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        startPeer(scenario);
    }
    void startPeerFile(const char* name)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(name, scenario));
        startPeer(scenario);
    }

    // Runs a game scene; its layer.
    template <class Game> Game* enter(cocos2d::Scene* scene)
    {
        harness->runScene(scene);
        harness->step();
        // Not owned: root is good only while this scene lives. The result is null when the first
        // child is not a Game, though root is set even then.
        root = dynamic_cast<cocos2d::Node*>(scene->getChildren().at(0));
        return dynamic_cast<Game*>(root);
    }

    // Steps frames until `done` holds (60 s of real time at most).
    bool stepUntil(const std::function<bool()>& done, float dt = -1.0f)
    {
        // Rests 200 microseconds after each frame instead of the default millisecond.
        return stepFramesUntil(*harness, done, 60, dt, std::chrono::microseconds(200));
    }

    // The anchor point in world coordinates, which is the middle only for a node anchored at (0.5,
    // 0.5); a null node gives (0, 0).
    static cocos2d::Vec2 centre(cocos2d::Node* node) { return node ? node->convertToWorldSpaceAR(cocos2d::Vec2::ZERO) : cocos2d::Vec2(); }
    void tap(cocos2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(centre(node));
        harness->step();
    }
    // The "send:" log lines of one command.
    std::vector<std::string> sentOf(const std::string& command) const
    {
        std::vector<std::string> lines;
        // For "102" this compares the first 5 + 4 + 3 + 1 = 13 characters; the closing "@" keeps
        // "1021" from matching. The lines returned still begin with "!^^!".
        for (const std::string& line : logLines)
            if (line.compare(0, 5 + 4 + command.size() + 1, "send:!^^!" + command + "@") == 0)
                lines.push_back(line.substr(5));
        return lines;
    }
    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }
    // Counts exact matches of the whole recorded path, not parts of it.
    int played(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    // The name a sprite shows (a placeholder carries the missing name).
    static std::string shown(cocos2d::Sprite* sprite)
    {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    cocos2d::Node* topWarning() const { return root->getChildByTag(UIWarning::kTopTag); }
    void pressWarningOk()
    {
        cocos2d::Node* warning = topWarning();
        ASSERT_NE(warning, nullptr);
        cocos2d::Node* ok = findOk(warning);
        ASSERT_NE(ok, nullptr);
        tap(ok);
    }
    static cocos2d::Node* findOk(cocos2d::Node* warning);
    void savePng(const char* name)
    {
        if (const char* dir = std::getenv("QIX_WHEEL_PNG_DIR")) {
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + name)) << name;
        }
    }
    void finishPeer()
    {
        // Waits for the peer to end before its failures are read; a peer must have been started.
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }
    // The last round: `start` tapped, the server answers with its closing warning, whose OK leaves
    // the game `game` (102 sent, the session key never logged); then the peer saw all it expected.
    void leaveOnClosingWarning(cocos2d::Node* start, cocos2d::Node* game)
    {
        tap(start);
        ASSERT_TRUE(stepUntil([&] { return topWarning() != nullptr; }));
        pressWarningOk();
        EXPECT_EQ(sentOf("102").size(), 1u);
        EXPECT_FALSE(logged("demosession"));
        // One more frame lets the change of scene take effect. From here root may point at a
        // destroyed layer, and `game` is only compared as an address.
        harness->step();
        EXPECT_NE(harness->runningScene()->getChildren().at(0), game);
        finishPeer();
    }

    // Members are destroyed in reverse order, so both folders outlast the harness and the peer.
    TempDir home;
    TempDir sounds_;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> logLines;
    std::vector<std::string> sounds;
    std::string server;
    std::vector<std::string> soundNames;
    cocos2d::Node* root = nullptr;
};

inline cocos2d::Node* WheelSceneFixture::findOk(cocos2d::Node* warning)
{
    // Null when either the button group or the button is missing, which pressWarningOk reports as
    // a failure.
    cocos2d::Node* buttons = findNode(warning, "Node_warning");
    return buttons ? buttons->getChildByName("Button_ok") : nullptr;
}
