#pragma once
// The six chip check boxes of the betting wheels: "CheckBox_button0" to "5" with tags 0 to 5 and
// their value atlases "TextAtlas_gold0" to "5". Checking one unchecks the others and moves the
// glow onto it; unchecking leaves no chip chosen.
#include "ui/CheckBox.h"

#include <functional>

namespace cocos2d {
class Node;
namespace ui {
class TextAtlas;
}
} // namespace cocos2d

namespace wheel {

class ChipCheckBoxes {
public:
    static constexpr int kChips = 6;
    static constexpr int kNone = -1;

    // Finds the boxes, atlases and the glow ("Sprite_guang") below `buttons`; `onToggle` runs on
    // every check and uncheck the player makes (the game's sound).
    void attach(cocos2d::Node* buttons, std::function<void()> onToggle);
    // The chosen chip, or kNone.
    int selected() const { return chosen; }
    // Shows the value ("%g") and remembers it; a chip worth 0 or less stays disabled.
    void setValue(int chip, float value);
    float value(int chip) const { return chip >= 0 && chip < kChips ? values[chip] : 0.0f; }
    void setEnabled(bool on);
    cocos2d::ui::CheckBox* box(int chip) const { return chip >= 0 && chip < kChips ? boxes[chip] : nullptr; }
    // Chooses a chip (kNone: none) as a click on it would.
    void choose(int chip);

private:
    void onEvent(cocos2d::Ref* sender, cocos2d::ui::CheckBox::EventType type);
    void moveGlow(cocos2d::ui::CheckBox* onto);

    cocos2d::ui::CheckBox* boxes[kChips] = {};
    cocos2d::ui::TextAtlas* atlases[kChips] = {};
    float values[kChips] = {};
    cocos2d::Node* glow = nullptr;
    int chosen = kNone;
    std::function<void()> toggled;
};

} // namespace wheel
