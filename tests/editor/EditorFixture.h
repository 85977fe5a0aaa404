/*
 * Gives the editor tests their common ground: SetUp builds the environment, tests drive time
 * through the harness, and TearDown drops the singletons so that no layout, armature or sprite
 * frame reaches the next test. A derived fixture that overrides SetUp has to call this one first.
 */
#pragma once
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "editor/ArmatureDataManager.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless director with a running scene, the layout fixtures on the search path and the log
// captured.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<cocos2d::HeadlessHarness>();
        scene = cocos2d::Scene::create();
        harness->runScene(scene);
        cocos2d::FileUtils::getInstance()->setSearchPaths({std::string(QIX_TEST_DATA_DIR) + "/editor/data"});
        // Captures this object, so TearDown clears the hook before anything else.
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        cocos2d::setLogHook(nullptr);
        cocos2d::CSLoader::destroyInstance();
        cocostudio::ArmatureDataManager::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        harness.reset();
        cocos2d::FileUtils::destroyInstance();
    }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    // Not deleted here; the harness is given the scene to run.
    cocos2d::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};
