#pragma once
// A game's nodes on their own in a running headless scene, with the shipped layouts and the log
// captured (the commands they send among it).
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class HeadlessNodesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<cocos2d::HeadlessHarness>();
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
        scene = cocos2d::Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        cocos2d::CSLoader::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }
    // Adds the node to the running scene.
    template <class T> T* add(T* node)
    {
        EXPECT_NE(node, nullptr);
        scene->addChild(node);
        return node;
    }
    std::vector<std::string> sent() const { return sentCommands(logLines); }

    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    cocos2d::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};
