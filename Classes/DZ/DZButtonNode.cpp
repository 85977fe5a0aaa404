/*
 * Turns touches on four layout buttons into bets sent through the delegate or into an event that
 * asks for the raise panel. The mode stored by setMode picks the button pictures and decides what
 * the middle button does, so it has to be set before the bar is shown for a turn. Without a
 * delegate fold, callOrCheck and allIn do nothing.
 */
#include "DZ/DZButtonNode.h"

#include "DZ/DZGameDelegate.h"
#include "DZ/DZImages.h"
#include "DZ/DZTableRules.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "common/NodeHelpers.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"

#include <cstring>

using namespace cocos2d;

namespace {
const char* const kButtonNames[4] = {"Button_left", "Button_mid", "Button_right", "Button_allin"};
}

DZButtonNode* DZButtonNode::create()
{
    auto* node = new DZButtonNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DZButtonNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("DZButtonNode.csb");
    addChild(root);
    // A button the layout lacks stays null and gets no listener; setButtonImage accepts such a
    // null.
    for (int i = 0; i < 4; ++i) {
        buttons[i] = findNodeAs<ui::Button>(root, kButtonNames[i]);
        if (buttons[i])
            buttons[i]->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
    }
    setPosition(slider.getHiddenPosition());
    setVisible(false);
    return true;
}

ui::Button* DZButtonNode::getButton(int tag) const
{
    // Tag 101 gives index 0 and 104 index 3, in the order of kButtonNames.
    return tag >= 101 && tag <= 104 ? buttons[tag - 101] : nullptr;
}

void DZButtonNode::setMode(int newMode)
{
    mode = newMode;
    int images[4];
    // The mode is already stored here, so a refused one keeps the earlier pictures.
    if (!DZ::barButtonImages(mode, images))
        return;
    for (int i = 0; i < 4; ++i)
        setButtonImage(DZ::DZ_BUTTON_IMAGES[images[i]], buttons[i]);
}

void DZButtonNode::setButtonImage(const char* name, ui::Button* button)
{
    if (!button || !name)
        return;
    // Entry 0 of the image table means that the button is not used: it is hidden, not given a
    // picture.
    if (std::strcmp(name, DZ::DZ_BUTTON_IMAGES[0]) == 0) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    const std::string stem = std::string("DZPoke/") + name;
    button->loadTextures(stem + "_01.png", stem + "_02.png", "", ui::Widget::TextureResType::PLIST);
    for (int i = 1; i < 6; ++i)
        if (std::strcmp(name, DZ::DZ_BUTTON_IMAGES[i]) == 0)
            button->setTitleText(DZ::DZ_BUTTON_TITLES[i]);
}

void DZButtonNode::show(bool visible)
{
    // A slide the slider refuses ends here, so the close event goes out only with an accepted
    // hide.
    if (!slider.slide(this, visible))
        return;
    if (!visible)
        getEventDispatcher()->dispatchCustomEvent(kClosePanelEvent);
}

void DZButtonNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button)
        return;
    SoundPlayer::getInstance()->playEffect(DZ::kClickSound, false, 1.0f);
    log("button %d clicked !!", button->getTag());
    switch (button->getTag()) {
    case 101: fold(); break;
    case 102:
        if (mode == 0 || mode == 1)
            callOrCheck();
        else if (mode == 2)
            allIn();
        break;
    case 103: openRaisePanel(); break;
    case 104: allIn(); break;
    default: break;
    }
}

void DZButtonNode::fold()
{
    if (delegate)
        delegate->sendBet(DZ::kFoldAmount);
}

void DZButtonNode::callOrCheck()
{
    if (!delegate)
        return;
    const DZRoomInfo room = *delegate->getRoomInfo();
    // A call above the maximum bet is not sent; mode 2 leads the middle button to allIn instead.
    if (room.getCallAmount() <= room.getMaxBet())
        delegate->sendBet(room.getCallAmount());
}

void DZButtonNode::allIn()
{
    if (delegate)
        delegate->sendBet(delegate->getRoomInfo()->getMaxBet());
}

void DZButtonNode::openRaisePanel() { getEventDispatcher()->dispatchCustomEvent(kRaiseClickedEvent); }
