/*
 * Shows and hides the panel that ends a round. initLayer stacks shade, dim layer and layout, looks
 * up the parts by name and leaves the layer hidden. setResult fills in emblem, rate, amount and
 * cup; showResult and hideResult then play the opening and closing clips, while setShown switches
 * visibility and shade together. Closing by button skips the clip and hands control back to the
 * scene.
 */
#include "Benz/UI/BenzResultLayer.h"

#include "Benz/BenzGameScene.h"
#include "Benz/BenzTrack.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIShadeLayer.h"
#include "common/Wheel/WheelResult.h"
#include "editor/CSLoader.h"
#include "ui/Layout.h"
#include "ui/TextAtlas.h"

using namespace cocos2d;

namespace Benz {

namespace {
const char* kLayout = "BenzResultLayer.csb";
constexpr int kHideTag = 0x4248; // the hide that follows the closing clip
const wheel::CupFrames kCups = {"Benz/benchi_xs_yinglebei.png", "", "Benz/benchi_xs_shulebei.png", ""};
} // namespace

BenzResultLayer* BenzResultLayer::create()
{
    auto* layer = new BenzResultLayer();
    // Layer::init must succeed before children are added; a failed layer is deleted by hand
    // because it has not been autoreleased yet.
    if (layer->Layer::init() && layer->initLayer()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BenzResultLayer::initLayer()
{
    shade = UIShadeLayer::create();
    if (shade)
        addChild(shade);
    if (LayerColor* dim = LayerColor::create(Color4B(30, 30, 30, 100)))
        addChild(dim);
    root = CSLoader::createNode(kLayout);
    addChild(root);
    // A part that is missing or of another type ends up null here, which is why later uses test
    // the pointer first.
    panel = dynamic_cast<ui::Layout*>(findNode(root, "Panel_layout"));
    iconGroup = findNode(panel, "Node_tubiao");
    amount = dynamic_cast<ui::TextAtlas*>(findNode(panel, "AtlasLabel_money"));
    icon = dynamic_cast<Sprite*>(findNode(iconGroup, "Sprite_tubiao"));
    rate = dynamic_cast<Sprite*>(findNode(iconGroup, "Sprite_beishu"));
    glow = dynamic_cast<Sprite*>(findNode(root, "Sprite_guang"));
    cup = dynamic_cast<Sprite*>(findNode(panel, "Sprite_bei"));
    closeButton = findNode(root, "Button_close");
    if (glow)
        glow->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
    if (auto* button = dynamic_cast<ui::Widget*>(closeButton))
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onCloseClicked(sender, type); });
    // Set directly, not through setShown, so the shade's disableShade is not called here.
    setVisible(false);
    return true;
}

void BenzResultLayer::setShown(bool shown)
{
    // Repeated calls stop here, so the shade is switched once per change of visibility.
    if (shown == isVisible())
        return;
    if (shade) {
        if (shown)
            shade->enableShade();
        else
            shade->disableShade();
    }
    setVisible(shown);
}

void BenzResultLayer::setResult(int result, float win)
{
    setIcons(true, result);
    setAmount(win);
}

void BenzResultLayer::setIcons(bool visible, int result)
{
    if (iconGroup)
        iconGroup->setVisible(visible);
    // A result without a picture (0, or outside 1..8) hides its sprite.
    wheel::showFrameOrHide(icon, resultImage(result));
    wheel::showFrameOrHide(rate, rateImage(result));
}

void BenzResultLayer::setAmount(float win)
{
    if (amount)
        amount->setString(wheel::resultAmountText(win));
    wheel::showCup(cup, nullptr, win, kCups);
}

void BenzResultLayer::showResult()
{
    // A hide still waiting from hideResult would otherwise close the panel that is being opened
    // now.
    stopAllActionsByTag(kHideTag);
    setShown(true);
    wheel::playFreshClip(root, kLayout, "begin", 0, 85, "kaishi");
}

void BenzResultLayer::hideResult()
{
    wheel::playFreshClip(root, kLayout, "end", 86, 100, "jieshu");
    stopAllActionsByTag(kHideTag);
    // The layer stays visible for half a second so that frames 86 to 100 can be seen; the tag lets
    // a later showResult or hideResult cancel the wait.
    Action* hide = Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { setShown(false); }));
    hide->setTag(kHideTag);
    runAction(hide);
}

void BenzResultLayer::onCloseClicked(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    setShown(false);
    // Without a scene the button just hides the panel.
    if (scene) {
        scene->closeResult();
        scene->resumeBoard();
    }
}

} // namespace Benz
