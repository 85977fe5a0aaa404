#pragma once
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/CocosGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless director with a running scene, the widget fixtures on the search path (an 80 x 30
// picture "ui_button.png" and the sheet "ui_sheet.plist" with 40 x 20 frames "ui/normal.png" and
// "ui/pressed.png") and the log captured.
class UITest : public ::testing::Test {
protected:
    using TouchType = cocos2d::ui::Widget::TouchEventType;

    void SetUp() override
    {
        harness = std::make_unique<cocos2d::HeadlessHarness>();
        scene = cocos2d::Scene::create();
        harness->runScene(scene);
        cocos2d::FileUtils::getInstance()->setSearchPaths({std::string(QIX_TEST_DATA_DIR) + "/ui/data"});
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_sheet.plist");
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        cocos2d::setLogHook(nullptr);
        harness.reset();
        cocos2d::SpriteFrameCache::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    // Records every touch event type a widget reports.
    static void record(cocos2d::ui::Widget* widget, std::vector<TouchType>* events)
    {
        widget->addTouchEventListener([events](cocos2d::Ref*, TouchType type) { events->push_back(type); });
    }

    // A 100 x 40 button centred at `at`, added to `parent`.
    static cocos2d::ui::Button* button(cocos2d::Node* parent, const cocos2d::Vec2& at)
    {
        cocos2d::ui::Button* b = cocos2d::ui::Button::create("ui_button.png");
        b->setContentSize(cocos2d::Size(100, 40));
        b->setPosition(at);
        parent->addChild(b);
        return b;
    }

    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    cocos2d::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};
