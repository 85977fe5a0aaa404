#pragma once
// The action bar of the player's turn: fold, check or call, raise (opens the raise panel) and
// all-in. Slides in from below for the own turn and out when the own action's result arrives.
#include "2d/Node.h"
#include "common/CardTable/CardTableRaisePanel.h"
#include "common/CardTable/SlidePanel.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
}
} // namespace cocos2d
class DZGameDelegate;

class DZButtonNode : public cocos2d::Node {
public:
    static constexpr const char* kRaiseClickedEvent = CardTableRaisePanel::kToggleEvent;
    static constexpr const char* kClosePanelEvent = CardTableRaisePanel::kCloseEvent;

    static DZButtonNode* create();
    bool init() override;

    void setDelegate(DZGameDelegate* gameDelegate) { delegate = gameDelegate; }
    // 0 nothing to call, 1 an amount to call, 2 calling takes all the chips; another mode is only
    // stored.
    void setMode(int newMode);
    int getMode() const { return mode; }
    void setButtonImage(const char* name, cocos2d::ui::Button* button);
    void show(bool visible);
    bool isMoving() const { return slider.isMoving(); }
    bool isShown() const { return slider.isShown(); }
    // By tag 101 to 104 (left, middle, right, all-in).
    cocos2d::ui::Button* getButton(int tag) const;

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void fold();
    void callOrCheck();
    void allIn();
    void openRaisePanel();

private:
    DZButtonNode() : slider(cocos2d::Vec2(565, -100), cocos2d::Vec2(565, 40), 0.3f) {}

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Button* buttons[4] = {};
    DZGameDelegate* delegate = nullptr;
    int mode = -1;
    SlidePanel slider;
};
