#pragma once
// The raise panel: starts at one small blind over the call, adds one, two or three small blinds
// while the amount stays within the maximum bet, clears back to the start and sends the amount.
// The action bar's raise button toggles it; every hiding of the bar closes it.
#include "common/CardTable/CardTableRaisePanel.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d
class DZGameDelegate;

class DZChipNode : public CardTableRaisePanel {
public:
    static DZChipNode* create();
    bool init() override;

    void setDelegate(DZGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void setValue(float amount);
    float getValue() const { return value; }
    std::string getValueText() const;
    // By tag: 127 confirm, 128 clear, 131 to 133 one to three units.
    cocos2d::ui::Button* getButton(int tag) const;

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

private:
    DZChipNode() = default;

    cocos2d::Node* root = nullptr;
    cocos2d::Node* panel = nullptr;
    cocos2d::ui::Text* valueText = nullptr;
    DZGameDelegate* delegate = nullptr;
    float value = 0;
};
