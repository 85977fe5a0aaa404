#pragma once
// The fishing table headless at a chosen window frame, against the scripted game server, with the
// engine's random numbers seeded so seats, spawns and draws repeat.
#include "CocosNet/NetSettingsFixture.h"
#include "support/DelegateFeed.h"
#include "support/GamePeerSession.h"
#include "support/LogLines.h"
#include "support/PeerWait.h"

#include "2d/Scene.h"
#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ArmatureDataManager.h"
#include "editor/CSLoader.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FISHSceneFixture : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        cocos2d::seedRandom(18);
        cocos2d::clearForcedRandomValues();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        harness.reset();
        if (peer)
            peer->stop();
        cocos2d::setLogHook(nullptr);
        cocos2d::clearForcedRandomValues();
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        cocostudio::ArmatureDataManager::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    // The whole script of the game server, one statement a line.
    void startPeer(const std::string& serverSteps)
    {
        qixpeer::Scenario scenario;
        std::string error;
        std::string text = "timeout 120\n[server fishing]\nport 0\nexpect_timeout 60\n" + serverSteps;
        ASSERT_TRUE(qixpeer::parseScenario(text, scenario, error)) << error;
        startPeer(scenario);
    }
    void startPeerFile(const std::string& file)
    {
        qixpeer::Scenario scenario;
        ASSERT_TRUE(loadTestScenario(file, scenario));
        startPeer(scenario);
    }
    void startPeer(qixpeer::Scenario scenario)
    {
        ASSERT_NO_FATAL_FAILURE(
            startGamePeer(peer, std::move(scenario), key(), "fishing", "601", "C0FFEE0123456789C0FFEE0123456789"));
        PlatformInfo::getInstance()->selectGame(6);
    }

    // A harness whose window frame is `frame`, running the fishing scene.
    void startTable(cocos2d::Size frame = cocos2d::Size(1600.0f, 900.0f), bool draw = false)
    {
        cocos2d::HeadlessHarness::Options options;
        options.frameSize = frame;
        options.draw = draw;
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::Scene* scene = FISHGameScene::createScene();
        table = dynamic_cast<FISHGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        fishingScene = scene;
        harness->runScene(scene);
        harness->step();
    }

    // Steps frames, letting the peer's messages in, until `done` holds (false after 90 s).
    bool waitFor(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 90); }

    // The client's messages the peer has seen, as wire texts ("10@12&5&3&0.5").
    std::vector<std::string> clientMessages(const std::string& prefix = "") const
    {
        std::vector<std::string> out;
        for (const std::string& line : peer->transcript()) {
            auto at = line.find("client> ");
            if (at == std::string::npos)
                continue;
            std::string wire = line.substr(at + 8);
            if (wire.compare(0, 4, "!^^!") == 0)
                wire = wire.substr(4);
            if (wire.size() >= 2 && wire.compare(wire.size() - 2, 2, "$$") == 0)
                wire.resize(wire.size() - 2);
            if (wire.compare(0, prefix.size(), prefix) == 0)
                out.push_back(wire);
        }
        return out;
    }
    // The first client message starting with `prefix`, once it has come (empty after 90 s).
    std::string clientMessagesWait(const std::string& prefix)
    {
        if (!waitFor([&] { return !clientMessages(prefix).empty(); }))
            return "";
        return clientMessages(prefix).front();
    }
    bool peerSaw(const std::string& wire) const
    {
        for (const std::string& message : clientMessages())
            if (message == wire)
                return true;
        return false;
    }

    // Hands a server text to the table's delegate as the socket server would.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(*table->getDelegate(), text)); }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    std::vector<std::string> logLines;
    std::unique_ptr<qixpeer::Peer> peer;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    FISHGameScene* table = nullptr;
    cocos2d::Scene* fishingScene = nullptr; // compared only, never used after the table left
};
