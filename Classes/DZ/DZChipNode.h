#pragma once
// The raise panel: starts at one small blind over the call, adds one, two or three small blinds
// while the amount stays within the maximum bet, clears back to the start and sends the amount.
// The action bar's raise button toggles it; every hiding of the bar closes it.
#include "2d/Node.h"
#include "common/SlidePanel.h"
#include "ui/Widget.h"

namespace cocos2d {
class EventListenerCustom;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d
class DZGameDelegate;

class DZChipNode : public cocos2d::Node {
public:
    static DZChipNode* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setDelegate(DZGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setValue(float amount);
    float getValue() const { return value; }
    void show(bool visible);
    bool isMoving() const { return slider.isMoving(); }
    bool isShown() const { return slider.isShown(); }
    std::string getValueText() const;
    // By tag: 127 confirm, 128 clear, 131 to 133 one to three units.
    cocos2d::ui::Button* getButton(int tag) const;

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onRaiseClicked();
    void onCloseRequested();

private:
    DZChipNode() : slider(cocos2d::Vec2(1330, 180), cocos2d::Vec2(930, 180), 0.2f) {}

    cocos2d::Node* root = nullptr;
    cocos2d::Node* panel = nullptr;
    cocos2d::ui::Text* valueText = nullptr;
    cocos2d::EventListenerCustom* raiseListener = nullptr;
    cocos2d::EventListenerCustom* closeListener = nullptr;
    DZGameDelegate* delegate = nullptr;
    float value = 0;
    SlidePanel slider;
};
