#pragma once

#include "2d/Layer.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
}

// An invisible layer whose touch blocking is switched on and off: once enabled, every touch that
// reaches its place in the drawing order is taken and swallowed; a panel drawn above it still
// gets its own touches first.
class UIShadeLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(UIShadeLayer);

    bool init() override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    void enableShade();
    void disableShade();

    ~UIShadeLayer() override;

protected:
    UIShadeLayer() = default;

    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr; // retained for the layer's life
};
