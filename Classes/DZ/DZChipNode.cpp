/*
 * Keeps the amount of a raise and turns touches on the panel's buttons into changes of it or into
 * a bet. The amount lives in value and setValue copies it to the label, so changes should go
 * through setValue to keep both alike. The limits are read from the delegate's room at each touch,
 * and without a delegate touches do nothing.
 */
#include "DZ/DZChipNode.h"

#include "DZ/DZGameDelegate.h"
#include "DZ/DZImages.h"
#include "DZ/DZTableRules.h"
#include "base/ccLog.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
const char* const kButtonNames[] = {"Button_confirm", "Button_clear", "Button_bet1", "Button_bet2", "Button_bet3"};
}

DZChipNode* DZChipNode::create()
{
    auto* node = new DZChipNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZChipNode::init()
{
    if (!CardTableRaisePanel::init())
        return false;
    root = CSLoader::createNode("DZChipNode.csb");
    addChild(root);
    panel = findNode(root, "Panel_operator");
    for (const char* name : kButtonNames)
        if (auto* button = findNodeAs<ui::Button>(panel, name))
            button->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
    valueText = findNodeAs<ui::Text>(panel, "Text_value");
    placeClosed();
    return true;
}

ui::Button* DZChipNode::getButton(int tag) const
{
    // Searches by the tag the layout gives each button, so an unknown tag or a missing button ends
    // in null.
    for (const char* name : kButtonNames)
        if (auto* button = findNodeAs<ui::Button>(panel, name))
            if (button->getTag() == tag)
                return button;
    return nullptr;
}

void DZChipNode::setValue(float amount)
{
    value = amount;
    // The amount is kept even when the layout has no label for it.
    if (valueText)
        valueText->setString(amountText(amount));
}

std::string DZChipNode::getValueText() const { return valueText ? valueText->getString() : std::string(); }

void DZChipNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || !delegate)
        return;
    SoundPlayer::getInstance()->playEffect(DZ::kClickSound, false, 1.0f);
    const int tag = button->getTag();
    log("button %d clicked !!", tag);
    const DZRoomInfo room = *delegate->getRoomInfo();
    switch (tag) {
    case 127:
        // Checked again at sending, because setValue itself takes any amount.
        if (value > room.getMaxBet())
            return;
        delegate->sendBet(value);
        log("TAG_OPERATOR2_BUTTON_CONFIRM clicked");
        break;
    case 128:
        setValue(DZ::raiseStart(room.getSmallBlind(), room.getCallAmount()));
        log("TAG_OPERATOR2_BUTTON_CLEAR clicked");
        break;
    case 131:
    case 132:
    case 133: {
        // The step works on a copy: value and label change only when raiseStep accepts it. Tag 131
        // asks for 131 - 130 = 1 unit, tag 133 for 3.
        float candidate = value;
        if (!DZ::raiseStep(candidate, tag - 130, room.getSmallBlind(), room.getMaxBet()))
            return;
        setValue(candidate);
        log("TAG_OPERATOR2_BUTTON_BET%d clicked", tag - 130);
        break;
    }
    default: break;
    }
}
