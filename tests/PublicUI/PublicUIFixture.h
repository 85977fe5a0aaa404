#pragma once
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "support/LogLines.h"
#include "support/NodeBounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The layer the widgets are put on; its member functions are the boxes' callbacks.
class TestOwner : public cocos2d::Layer {
public:
    CREATE_FUNC(TestOwner);
    void onFirst(cocos2d::Node* sender) { firstCalls.push_back(sender); }
    void onSecond(cocos2d::Node* sender) { secondCalls.push_back(sender); }
    std::vector<cocos2d::Node*> firstCalls;
    std::vector<cocos2d::Node*> secondCalls;
};

// A screen under test: a headless director running a scene with one layer (the owner the widgets
// go on), the project's resources on the search path and the log captured.
class PublicUITest : public ::testing::Test {
protected:
    void SetUp() override { start(cocos2d::HeadlessHarness::Options()); }

    void start(const cocos2d::HeadlessHarness::Options& options)
    {
        SoundPlayer::destroyInstance();
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); if (std::getenv("QIX_SHOW_LOG")) std::fprintf(stderr, "%s\n", line.c_str()); });
        scene = cocos2d::Scene::create();
        owner = TestOwner::create();
        scene->addChild(owner);
        harness->runScene(scene);
        harness->step();
    }

    void TearDown() override
    {
        harness.reset();
        cocos2d::setLogHook(nullptr);
        SoundPlayer::destroyInstance();
        cocos2d::CSLoader::destroyInstance();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    // The centre of a node in design (world) coordinates.
    static cocos2d::Vec2 centreOf(cocos2d::Node* node) { return nodebounds::worldCentre(node); }

    void tap(cocos2d::Node* node)
    {
        harness->tap(centreOf(node));
        harness->step();
    }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    // A button lying on the owner below every pop-up, counting its clicks.
    cocos2d::ui::Button* addButtonBelow(const cocos2d::Vec2& position, int* clicks)
    {
        cocos2d::ui::Button* below = cocos2d::ui::Button::create();
        below->setContentSize(cocos2d::Size(80, 40));
        below->setPosition(position);
        below->setTouchEnabled(true);
        below->addClickEventListener([clicks](cocos2d::Ref*) { ++*clicks; });
        owner->addChild(below, 1);
        return below;
    }

    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    cocos2d::Scene* scene = nullptr;
    TestOwner* owner = nullptr;
    std::vector<std::string> logLines;
};
