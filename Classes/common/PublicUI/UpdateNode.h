#pragma once

#include "2d/Node.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
class LoadingBar;
} // namespace ui
} // namespace cocos2d

// The node of a resource-update screen: one of four panels (start, updating with a progress bar,
// failed, finished) shows at a time, chosen by the state.
class UpdateNode : public cocos2d::Node {
public:
    enum State { kStart = 1, kUpdating = 2, kFailed = 3, kFinished = 4 };

    static UpdateNode* create(cocos2d::Node* owner);

    using cocos2d::Node::init;
    virtual bool init(cocos2d::Node* owner);

    void setPercent(float percent);
    // Shows the panel of the state; any other value leaves all four hidden.
    void setState(int state);
    int getState() const { return state; }
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

protected:
    UpdateNode() = default;
    void buildUI();
    void hideAllPanels();

    cocos2d::Node* layoutRoot = nullptr;
    cocos2d::Node* owner = nullptr;
    cocos2d::Node* startPanel = nullptr;
    cocos2d::Node* updatePanel = nullptr;
    cocos2d::Node* failedPanel = nullptr;
    cocos2d::Node* finishPanel = nullptr;
    cocos2d::ui::Button* startButton = nullptr;
    cocos2d::ui::Button* failedButton = nullptr;
    cocos2d::ui::Button* finishButton = nullptr;
    cocos2d::ui::LoadingBar* progressBar = nullptr;
    int state = 0;
};
