#pragma once
// The show-hand raise panel: an amount raised by one or two base bets up to the maximum, set to the
// maximum or cleared, and confirmed; it slides in from the right when raise is pressed and out when
// raise is pressed again or the action panel leaves.  Once the fifth card is out only confirm works.
#include "2d/Node.h"
#include "common/CardTable/SlidePanel.h"
#include "ui/Widget.h"

class SHGameDelegate;
namespace cocos2d {
class EventListenerCustom;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

class SHChipOperatorNode : public cocos2d::Node {
public:
    static SHChipOperatorNode* create();
    SHChipOperatorNode();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setDelegate(SHGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setValue(float amount);
    float getValue() const { return value; }
    std::string getValueText() const;
    void show(bool shown);
    bool isShown() const { return slide.isShown(); }
    bool isSliding() const { return slide.isMoving(); }
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    cocos2d::ui::Button* getButton(int tag) const;

private:
    cocos2d::Node* root = nullptr;
    cocos2d::ui::Text* valueText = nullptr;
    cocos2d::ui::Button* buttons[5] = {};
    SHGameDelegate* delegate = nullptr;
    float value = 0;
    cocos2d::EventListenerCustom* toggleListener = nullptr;
    cocos2d::EventListenerCustom* closeListener = nullptr;
    SlidePanel slide;
};
