/*
 * Runs the raise panel, which keeps a proposed bet, lets the buttons change it and sends it on
 * confirm. The amount lives in value and is mirrored in the text field; the limits come from the
 * delegate's room record at each press. The delegate must be set before presses have an effect,
 * and its one-answer gate decides whether a confirm is sent.
 */
#include "SH/SHChipOperatorNode.h"

#include "2d/Sprite.h"
#include "SH/SHGameDelegate.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableButtonPress.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <algorithm>

using namespace cocos2d;

namespace {
const char* const kButtonNames[5] = {"Button_bet1", "Button_bet2", "Button_bet3", "Button_confirm", "Button_clear"};
constexpr int kFifthCard = 4;
} // namespace

SHChipOperatorNode* SHChipOperatorNode::create() { return createInitialised<SHChipOperatorNode>(); }

bool SHChipOperatorNode::init()
{
    if (!CardTableRaisePanel::init())
        return false;
    root = CSLoader::createNode("SHChipOperatorNode.csb");
    addChild(root);
    // The frame keeps the layout's size behind all five buttons, whatever size its picture has
    // (a missing picture's stand-in would shrink it to a box behind one button).
    if (auto* frame = dynamic_cast<Sprite*>(findNode(root, "Sprite_jiazhu"))) {
        // The size is read before the picture changes, because setSpriteFrame replaces the content
        // size with the picture's own.
        const Size size = frame->getContentSize();
        frame->setSpriteFrame("Public/gy_xs_jiazhukuang_02.png");
        frame->setContentSize(size);
    }
    valueText = dynamic_cast<ui::Text*>(findNode(root, "Text_value"));
    for (int i = 0; i < 5; ++i) {
        buttons[i] = dynamic_cast<ui::Button*>(findNode(root, kButtonNames[i]));
        // A button absent from the layout stays null here and in getButton().
        if (buttons[i])
            buttons[i]->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    }
    placeClosed();
    return true;
}

// Tags 101 to 105 map to slots 0 to 4, so 103 gives buttons[2]; other tags give null.
ui::Button* SHChipOperatorNode::getButton(int tag) const { return tag >= 101 && tag <= 105 ? buttons[tag - 101] : nullptr; }

void SHChipOperatorNode::setValue(float amount)
{
    value = amount;
    if (valueText)
        valueText->setString(fixedAmountText(amount));
}

std::string SHChipOperatorNode::getValueText() const { return valueText ? valueText->getString() : ""; }

void SHChipOperatorNode::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    const int tag = cardtable::releasedButtonTag(sender, type, "Sound/dz_sh/dz_effect_btn_click.mp3");
    if (tag < 0)
        return;
    if (!delegate)
        return;
    const SHRoomInfo room = delegate->getRoomInfo();
    if (tag == 104) {
        // The limit is tested before takeBet(), which uses up the turn's only answer. With a
        // maximum of 20, a value of 30 is refused and the turn stays open.
        if (!(room.getMaxBet() < value) && delegate->takeBet()) {
            delegate->sendBet(value);
            log("TAG_OPERATOR2_BUTTON_CONFIRM clicked");
        }
        return;
    }
    if (room.getTopCardIndex() == kFifthCard)
        return;
    if (tag == 101 || tag == 102) {
        // With a base bet of 2 and a value of 6, tag 101 proposes 8 and tag 102 proposes 10. A
        // step past the maximum is dropped, not trimmed to it.
        const float next = value + (tag == 101 ? 1 : 2) * room.getBaseBet();
        if (!(room.getMaxBet() < next))
            setValue(next);
        if (tag == 102)
            log("TAG_OPERATOR2_BUTTON_BET2 clicked");
    } else if (tag == 103) {
        setValue(room.getMaxBet());
    } else if (tag == 105) {
        // Clearing returns to the smallest raise rather than to zero: base bet 2 and call amount 5
        // give 7, or the maximum if that is lower.
        setValue(std::min(room.getMaxBet(), room.getBaseBet() + room.getCallAmount()));
        log("TAG_OPERATOR2_BUTTON_CLEAR clicked");
    }
}
