#pragma once

#include "2d/Layer.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Sprite;
namespace ui {
class Layout;
}
} // namespace cocos2d

// The waiting indicator over a screen that waits for a reply: it takes every touch from the moment
// it is added, and only after 0.3 seconds does it show, as a dimmed screen with a turning sprite and
// three dots that build up over one second and start again. A child of the layer it covers with
// tag 8765 and z-order 60000; at most one per parent.
class UIWaiting : public cocos2d::Layer {
public:
    static constexpr int kTag = 8765;
    static constexpr int kZOrder = 60000;
    static constexpr float kDelay = 0.3f;

    // The parent's indicator when it has one (unchanged), else a new one.
    static UIWaiting* show(cocos2d::Node* parent);
    // Removes the parent's indicator, if any.
    static void hide(cocos2d::Node* parent);
    CREATE_FUNC(UIWaiting);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    void startAnimation();
    void startDots();
    void stopDots();
    void updateDots(float dt);

    ~UIWaiting() override;

protected:
    UIWaiting() = default;

    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    cocos2d::Node* layoutRoot = nullptr;
    cocos2d::Sprite* spinner = nullptr;
    cocos2d::ui::Layout* panel = nullptr;
    cocos2d::Node* textNode = nullptr;
    cocos2d::Sprite* dot1 = nullptr;
    cocos2d::Sprite* dot2 = nullptr;
    cocos2d::Sprite* dot3 = nullptr;
    float dotTimer = 0.0f;
};
