#include "DDZ/DDZAutoNode.h"

#include "DDZ/DDZGameDelegate.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"

using namespace cocos2d;

DDZAutoNode* DDZAutoNode::create(Node* scene, DDZGameDelegate* delegate)
{
    auto* node = new DDZAutoNode();
    if (!node->init(scene, delegate)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DDZAutoNode::init(Node* gameScene, DDZGameDelegate* gameDelegate)
{
    if (!Layer::init())
        return false;
    scene = gameScene;
    delegate = gameDelegate;
    loadAutoLayout();
    return true;
}

void DDZAutoNode::loadAutoLayout()
{
    root = CSLoader::createNode("DDZAutoNode.csb");
    addChild(root);
    panel = ui::Helper::seekNodeByName(root, "Panel_layoutbg");
    auto* button = panel ? dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(panel, "Button_cancleAuto")) : nullptr;
    if (button)
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onCancelAuto(sender, type); });
}

void DDZAutoNode::onCancelAuto(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect("dizhu/click.mp3", false, 1.0f);
    if (delegate)
        delegate->sendTrustee(false);
}
