#pragma once
// A headless client against the scripted hall: the director steps frame by frame, the real HTTP
// dispatcher talks to the peer on 127.0.0.1, and browser launches are captured.
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/DeploymentKeys.h"
#include "common/GameConfig.h"
#include "common/ServerAddressConfig.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ZQHttpRequest.h"
#include "editor/CSLoader.h"
#include "network/HttpClient.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "platform/SystemBrowser.h"
#include "support/LogLines.h"
#include "support/NodeBounds.h"
#include "support/PeerWait.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class HallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::destroyInstance();
        harness = std::make_unique<cocos2d::HeadlessHarness>(options());
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "GameHall", "BackGround"});
        DeploymentKeys::reload();
        cocos2d::setLogHook([this](const std::string& line) {
            logLines.push_back(line);
            if (std::getenv("QIX_SHOW_LOG"))
                std::fprintf(stderr, "%s\n", line.c_str());
        });
        cocos2d::setBrowserLaunchHook([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.empty() ? std::string() : argv.back());
            return true;
        });
    }

    void TearDown() override
    {
        harness.reset();
        // The client's open connections go first, so the peer need not wait for them to idle out.
        cocos2d::network::HttpClient::destroyInstance();
        if (peer)
            peer->stop();
        cocos2d::setBrowserLaunchHook(nullptr);
        cocos2d::setLogHook(nullptr);
        PlatformInfo::destroyInstance();
        ZQHttpRequest::destroyInstance();
        ServerAddressConfig::destroyInstance();
        GameConfig::destroyInstance();
        TextTable::destroyInstance();
        SoundPlayer::destroyInstance();
        cocos2d::CSLoader::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    virtual cocos2d::HeadlessHarness::Options options() { return cocos2d::HeadlessHarness::Options(); }

    // Starts the peer of `hallLines` (a [hall] section without ports) and points the client at it.
    void startPeer(const std::string& hallLines, const std::string& more = "")
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario("[hall]\nmain 0\nbackup 0\n" + hallLines + more, scenario, error)) << error;
        peer = std::make_unique<qixpeer::Peer>(scenario);
        peer->logger().setQuiet(true);
        ASSERT_TRUE(peer->start(error)) << error;
        mainBase = "http://127.0.0.1:" + std::to_string(peer->hallPort()) + "/";
        backupBase = "http://127.0.0.1:" + std::to_string(peer->hallPort(true)) + "/";
        ServerAddressConfig* addresses = ServerAddressConfig::getInstance();
        addresses->setPcIP(mainBase);
        addresses->setBYpcIP(backupBase);
        addresses->setUseBackup(false);
        GameConfig::getInstance()->setPCIP(mainBase);
        GameConfig::getInstance()->setBYPCIP(backupBase);
    }

    void run(cocos2d::Scene* scene)
    {
        harness->runScene(scene);
        harness->step();
    }

    // Steps frames until `done` holds (the HTTP replies come in the background); false after 60 s.
    bool waitFor(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 60); }

    template <class T> T* runningLayer() const
    {
        cocos2d::Scene* scene = harness->runningScene();
        if (!scene)
            return nullptr;
        for (cocos2d::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }

    template <class T> bool waitForLayer()
    {
        return waitFor([this] { return runningLayer<T>() != nullptr; });
    }

    // How often the peer's log mentions `part`.
    int peerLines(const std::string& part) const
    {
        int count = 0;
        for (const std::string& line : peer->transcript())
            count += line.find(part) != std::string::npos;
        return count;
    }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    // A tap on the middle of `node`, as the player gives it.
    void press(cocos2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(nodebounds::worldCentre(node));
        harness->step();
    }

    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    std::string mainBase;
    std::string backupBase;
    std::vector<std::string> logLines;
    std::vector<std::string> opened;
};
