#pragma once
// The player's action panel in show hand: four buttons whose meaning follows a mode chosen from the
// turn (give up, follow, pass, open, raise, show hand, change or keep the hole card).  It slides
// in from below and out again; raise opens the raise panel through a custom event.
#include "2d/Node.h"
#include "common/CardTable/CardTableRaisePanel.h"
#include "common/CardTable/SlidePanel.h"
#include "ui/Widget.h"

class SHGameDelegate;
namespace cocos2d {
namespace ui {
class Button;
}
} // namespace cocos2d

class SHMainOperatorNode : public cocos2d::Node {
public:
    static constexpr const char* kRaiseEvent = CardTableRaisePanel::kToggleEvent;
    static constexpr const char* kCloseRaiseEvent = CardTableRaisePanel::kCloseEvent;

    static SHMainOperatorNode* create();
    SHMainOperatorNode();
    bool init() override;
    void setDelegate(SHGameDelegate* gameDelegate) { delegate = gameDelegate; }
    // A mode outside 0 to 7 is stored and changes no button.
    void setMode(int mode);
    int getMode() const { return mode; }
    void show(bool shown);
    // Hidden at once with no buttons, a running or waiting slide dropped.
    void close();
    bool isShown() const { return slide.isShown(); }
    bool isSliding() const { return slide.isMoving(); }
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    // The button of a tag (101 to 104), or null.
    cocos2d::ui::Button* getButton(int tag) const;

private:
    void follow();
    void showHand();
    void giveUp();

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Button* buttons[4] = {};
    SHGameDelegate* delegate = nullptr;
    int mode = 0;
    SlidePanel slide;
};
