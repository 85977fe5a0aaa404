/*
 * Makes a group of check boxes act as a single choice with a glow marking it. Player clicks arrive
 * in onEvent, which goes through choose when a box is checked and clears the choice itself when
 * one is unchecked. attach has to run first, since the other methods skip boxes and atlases it has
 * not found.
 */
#include "common/Wheel/ChipCheckBoxes.h"

#include "common/NodeHelpers.h"
#include "common/ToString.h"
#include "ui/TextAtlas.h"

namespace wheel {

void ChipCheckBoxes::attach(cocos2d::Node* buttons, std::function<void()> onToggle)
{
    toggled = std::move(onToggle);
    glow = findNode(buttons, "Sprite_guang");
    if (glow)
        glow->setVisible(false);
    for (int i = 0; i < kChips; ++i) {
        boxes[i] = dynamic_cast<cocos2d::ui::CheckBox*>(findNode(buttons, "CheckBox_button" + std::to_string(i)));
        atlases[i] = dynamic_cast<cocos2d::ui::TextAtlas*>(findNode(buttons, "TextAtlas_gold" + std::to_string(i)));
        if (!boxes[i])
            continue;
        // The value is the chip's own text, so the chip's stand-in keeps its caption clear of it.
        carryText(boxes[i], atlases[i]);
        // The tag carries the index that onEvent later hands to choose.
        boxes[i]->setTag(i);
        boxes[i]->addEventListener([this](cocos2d::Ref* sender, cocos2d::ui::CheckBox::EventType type) { onEvent(sender, type); });
    }
}

void ChipCheckBoxes::setValue(int chip, float value)
{
    if (chip < 0 || chip >= kChips)
        return;
    values[chip] = value;
    if (atlases[chip])
        atlases[chip]->setString(toString(value));
}

void ChipCheckBoxes::setEnabled(bool on)
{
    // Reads the values as they are now, so a value set later does not change a box until the next
    // call.
    for (int i = 0; i < kChips; ++i)
        if (boxes[i])
            boxes[i]->setEnabled(on && values[i] > 0);
}

void ChipCheckBoxes::choose(int chip)
{
    cocos2d::ui::CheckBox* target = box(chip);
    // With no target, no box matches, so all of them are unchecked.
    for (cocos2d::ui::CheckBox* b : boxes)
        if (b)
            b->setSelected(b == target);
    chosen = target ? chip : kNone;
    moveGlow(target);
}

void ChipCheckBoxes::onEvent(cocos2d::Ref* sender, cocos2d::ui::CheckBox::EventType type)
{
    auto* clicked = dynamic_cast<cocos2d::ui::CheckBox*>(sender);
    if (!clicked)
        return;
    // Runs before the choice changes: inside the callback selected() still gives the previous
    // chip.
    if (toggled)
        toggled();
    if (type == cocos2d::ui::CheckBox::EventType::SELECTED) {
        choose(clicked->getTag());
    } else {
        chosen = kNone;
        // The clicked box is unchecked by now, so this hides the glow.
        moveGlow(clicked);
    }
}

void ChipCheckBoxes::moveGlow(cocos2d::ui::CheckBox* onto)
{
    if (!glow)
        return;
    if (!onto) {
        glow->setVisible(false);
        return;
    }
    glow->setPosition(onto->getPosition());
    glow->setVisible(onto->isSelected());
}

} // namespace wheel
