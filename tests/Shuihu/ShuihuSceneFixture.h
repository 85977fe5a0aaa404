#pragma once
// The Shuihu scene headless against the scripted peer: stepped time, taps on the panel's buttons,
// the log (sent messages and played sounds) captured with the harness clock.
#include "GameHall/PlatformInfo.h"
#include "Shuihu/BibeiLayer.h"
#include "Shuihu/MaliLayer.h"
#include "Shuihu/RollNode.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/UIBibeiNode.h"
#include "Shuihu/UIShuihuNode.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/GamePeerSession.h"
#include "support/PeerWait.h"
#include "support/TableSingletons.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ShuihuSceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        cocos2d::HeadlessHarness::Options options;
        options.draw = std::getenv("QIX_SHUIHU_PNG_DIR") != nullptr;
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setWritablePath(home.path());
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        TextTable::destroyInstance();
        cocos2d::seedRandom(11);
        cocos2d::setLogHook([this](const std::string& line) { logLines.emplace_back(harness->now(), line); });
    }

    void TearDown() override
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::setLogHook(nullptr);
        harness.reset();
        if (peer)
            peer->stop();
        cocos2d::unpinRandomSeed();
        releaseTableSingletons();
    }

    // The peer with `steps` after the login and room state of a room at `unitRate`.
    void startPeer(const std::string& steps, const std::string& unitRate = "1", const std::string& gold = "5000")
    {
        qixpeer::Scenario scenario;
        std::string error;
        const std::string script = "timeout 200\n[server game]\nport 0\nexpect_timeout 150\nexpect 1@801&demo\n"
                                   "send 1@10001&" + gold + "&0&0&Shuihu one&0\n"
                                   "send 5@801&Shuihu one&" + unitRate + "\n" + steps;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        startScenario(scenario, "game");
    }

    void startScenario(qixpeer::Scenario& scenario, const std::string& server)
    {
        scenario.pacePercent = 0;
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, scenario, "unused", server, "801", "demosession"));
    }

    // One server of a scenario file in tests/scenarios, the others left out.
    void startScenarioServer(const std::string& file, const std::string& server)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(file, scenario));
        std::vector<qixpeer::GameServerScript> chosen;
        for (const qixpeer::GameServerScript& script : scenario.servers)
            if (script.name == server)
                chosen.push_back(script);
        ASSERT_EQ(chosen.size(), 1u) << server << " in " << file;
        scenario.servers = chosen;
        startScenario(scenario, server);
    }

    // Runs the Shuihu scene and waits for the room state.
    void enterSlot()
    {
        harness->runScene(ShuihuGameScene::createScene());
        harness->step();
        ASSERT_NE(game(), nullptr);
        ASSERT_TRUE(waitForServer([this] { return sentCount("!^^!250@$$") >= 1; })) << "no login reply";
        ASSERT_TRUE(waitForServer([this] { return delegate()->getRoomInfo()->getRoomCode() == 801; })) << "no room state";
    }

    ShuihuGameScene* game() const
    {
        cocos2d::Scene* scene = harness->runningScene();
        if (!scene)
            return nullptr;
        for (cocos2d::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<ShuihuGameScene*>(child))
                return layer;
        return nullptr;
    }
    ShuihuLayer* slot() const { return game() ? game()->getSlotLayer() : nullptr; }
    UIShuihuNode* panel() const { return slot() ? slot()->getPanel() : nullptr; }
    SHuGameDelegate* delegate() const { return game()->getDelegate(); }

    std::string label(const char* name) const
    {
        if (!panel())
            return "<no panel>";
        auto* text = dynamic_cast<cocos2d::ui::Text*>(panel()->getUiNode()->getChildByName(name));
        return text ? text->getString() : "<missing>";
    }
    std::string credits() const { return label("Text_xiazhue"); }

    // Steps frames of 1/60 s until `done` holds (120 s of real time at most): for what the slot
    // does by itself once the peer's messages are in.
    bool stepUntil(const std::function<bool()>& done)
    {
        return stepFramesUntil(*harness, done, 120, -1.0f, std::chrono::microseconds(200));
    }

    // Frames of no simulated time until `done` holds, for what only the peer brings about (a
    // reply): however long the peer takes, the slot's clocks stand still meanwhile.  120 s of real
    // time at most.
    bool waitForServer(const std::function<bool()>& done) { return waitWithClockStill(*harness, done); }
    // Server messages read that start with `prefix` (the socket server logs every one).
    int receivedStarting(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& entry : logLines)
            n += entry.second.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    void tapNode(cocos2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(node->convertToWorldSpaceAR(cocos2d::Vec2::ZERO));
        harness->step();
    }
    void tapOp(int i) { tapNode(panel()->getOpButton(i)); }
    void tapTag(int tag) { tapNode(panel()->getUiNode()->getChildByTag(tag)); }

    // The texts of the "send:" log lines, in order.
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const auto& entry : logLines)
            if (entry.second.compare(0, 5, "send:") == 0 && entry.second.compare(0, 6, "send: ") != 0)
                lines.push_back(entry.second.substr(5));
        return lines;
    }
    int sentCount(const std::string& wire) const
    {
        int n = 0;
        for (const std::string& line : sent())
            n += line == wire;
        return n;
    }
    // Harness times at which a log line containing `part` was written.
    std::vector<double> timesOf(const std::string& part) const
    {
        std::vector<double> times;
        for (const auto& entry : logLines)
            if (entry.second.find(part) != std::string::npos)
                times.push_back(entry.first);
        return times;
    }
    // Log lines that are exactly `line` (the socket server logs every received text).
    int receivedCount(const std::string& line) const
    {
        int n = 0;
        for (const auto& entry : logLines)
            n += entry.second == line;
        return n;
    }
    bool logged(const std::string& part) const { return !timesOf(part).empty(); }
    // Sounds asked for (there are no sound files in the tests, so every one logs its name).
    std::vector<std::string> soundsSince(double time) const
    {
        std::vector<std::string> sounds;
        const std::string mark = "cannot play ";
        for (const auto& entry : logLines) {
            size_t at = entry.second.find(mark);
            if (entry.first >= time && at != std::string::npos)
                sounds.push_back(entry.second.substr(at + mark.size(), entry.second.find(':', at + mark.size()) - at - mark.size()));
        }
        return sounds;
    }

    void savePng(const char* name)
    {
        if (const char* dir = std::getenv("QIX_SHUIHU_PNG_DIR")) {
            harness->step();
            EXPECT_TRUE(harness->saveFrame(std::string(dir) + "/" + name)) << name;
        }
    }

    void finishPeer()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        EXPECT_TRUE(peer->wait());
        for (const auto& failure : peer->failures())
            ADD_FAILURE() << failure;
    }

    TempDir home;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::pair<double, std::string>> logLines;
};
