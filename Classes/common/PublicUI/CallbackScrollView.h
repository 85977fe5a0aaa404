#pragma once

#include "ui/ScrollView.h"

#include <functional>

// A scroll view that also tells its owner about the touches it handles itself (not those it only
// watches for a child): began (when the touch hit the view), moved and ended.
class CallbackScrollView : public cocos2d::ui::ScrollView {
public:
    CREATE_FUNC(CallbackScrollView);

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    std::function<void()> onTouchBeganCallback;
    std::function<void()> onTouchMovedCallback;
    std::function<void()> onTouchEndedCallback;

protected:
    CallbackScrollView() = default;
};
