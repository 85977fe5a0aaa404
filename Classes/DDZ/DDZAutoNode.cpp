/*
 * Provides two layers for the time a seat is played automatically. DDZAutoNode loads its layout
 * and turns a finished click on its button into sendTrustee(false) on the delegate; it does not
 * hide itself. DDZCancelAuto builds its shade and button in code and claims touches through a
 * listener that lives from constructor to destructor.
 */
#include "DDZ/DDZAutoNode.h"

#include "DDZ/DDZGameDelegate.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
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
    // The base init comes first because loadAutoLayout adds children to this layer.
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
    // Without the panel or the button the layer still appears, just with nothing to click.
    auto* button = panel ? dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(panel, "Button_cancleAuto")) : nullptr;
    if (button)
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onCancelAuto(sender, type); });
}

void DDZAutoNode::onCancelAuto(Ref*, ui::Widget::TouchEventType type)
{
    // Only a release on the button counts; press, move and cancel events are ignored.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect("dizhu/click.mp3", false, 1.0f);
    if (delegate)
        delegate->sendTrustee(false);
}

DDZCancelAuto::DDZCancelAuto()
{
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on, nodes drawn below this layer do not
    // receive it. The button is a child drawn above the layer, so it is asked first.
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    listener = touches;
}

DDZCancelAuto::~DDZCancelAuto()
{
    // Pairs with the constructor, so it also runs when create deletes a layer whose init failed.
    if (listener)
        getEventDispatcher()->removeEventListener(listener);
}

DDZCancelAuto* DDZCancelAuto::create(Node* owner)
{
    auto* layer = new DDZCancelAuto();
    if (!layer->init(owner)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DDZCancelAuto::init(Node* ownerNode)
{
    if (!Layer::init())
        return false;
    owner = ownerNode;
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* shade = LayerColor::create(Color4B(51, 51, 51, 125), win.width, win.height);
    shade->setAnchorPoint(Vec2(0, 0));
    shade->setPosition(Vec2(0, 0));
    addChild(shade, 1);
    ui::Button* button =
        ui::Button::create("landlord/game/btn/not_trusteeship_n.png", "landlord/game/btn/not_trusteeship_d.png", "");
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size = button->getContentSize();
    // Half the button's size in from the lower right corner: a 200 x 80 button in a window 1280
    // wide is centred at (1180, 40).
    button->setPosition(Vec2(win.width - size.width / 2, size.height / 2));
    button->setTitleFontSize(18);
    addChild(button, 2);
    return true;
}
