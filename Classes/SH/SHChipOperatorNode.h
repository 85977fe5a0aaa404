#pragma once
// The show-hand raise panel: an amount raised by one or two base bets up to the maximum, set to the
// maximum or cleared, and confirmed.  It slides as the shared raise panel does; once the fifth card
// is out only confirm works.
#include "common/CardTable/CardTableRaisePanel.h"
#include "ui/Widget.h"

#include <string>

class SHGameDelegate;
namespace cocos2d {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

class SHChipOperatorNode : public CardTableRaisePanel {
public:
    static SHChipOperatorNode* create();
    SHChipOperatorNode() = default;
    bool init() override;
    void setDelegate(SHGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setValue(float amount);
    float getValue() const { return value; }
    std::string getValueText() const;
    bool isSliding() const { return isMoving(); }
    void onButtonClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    cocos2d::ui::Button* getButton(int tag) const;

private:
    cocos2d::Node* root = nullptr;
    cocos2d::ui::Text* valueText = nullptr;
    cocos2d::ui::Button* buttons[5] = {};
    SHGameDelegate* delegate = nullptr;
    float value = 0;
};
