/*
 * Loads the result panel from its layout, fills it for one round and plays its opening and closing
 * clips. The nodes are looked up once at creation and kept as plain pointers, which showResult
 * then fills from the Animal tables and the shared wheel helpers. The exit button does not close
 * the panel itself: it tells the scene, whose closeResult takes over.
 */
#include "Animal/UI/AnimalResultLayer.h"

#include "Animal/AnimalGameScene.h"
#include "Animal/AnimalTables.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "common/NodeHelpers.h"
#include "common/SoundPlayer.h"
#include "common/Wheel/WheelResult.h"
#include "editor/CSLoader.h"
#include "ui/Layout.h"
#include "ui/TextBMFont.h"

using namespace cocos2d;

namespace Animal {

namespace {
const char* kLayout = "AnimalResultLayer.csb";
const wheel::CupFrames kCups = {"Animal/benchi_xs_yinglebei.png", "Animal/benchi_xs_yinglebei1.png",
                                "Animal/benchi_xs_shulebei.png", "Animal/benchi_xs_shulebei1.png"};
} // namespace

AnimalResultLayer* AnimalResultLayer::create(AnimalGameScene* scene)
{
    auto* layer = new AnimalResultLayer();
    // Both init steps must succeed before autorelease; on failure the layer is still owned here,
    // so it is deleted and the caller gets null.
    if (layer->Layer::init() && layer->initLayer(scene)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalResultLayer::initLayer(AnimalGameScene* owner)
{
    scene = owner;
    // Added before the layout, so it draws behind the panel, and hidden until a result is shown.
    dim = LayerColor::create(Color4B(30, 30, 30, 160));
    if (dim) {
        addChild(dim);
        dim->setVisible(false);
    }
    root = CSLoader::createNode(kLayout);
    addChild(root);
    // A node of another type than expected becomes null through dynamic_cast, the same as a null
    // node, so later uses have to allow for null.
    panel = dynamic_cast<ui::Layout*>(findNode(root, "Panel_layout"));
    iconGroup = findNode(panel, "Node_tubiao");
    amount = dynamic_cast<ui::TextBMFont*>(findNode(panel, "BitmapFontLabel_money"));
    icon = dynamic_cast<Sprite*>(findNode(iconGroup, "Sprite_tubiao"));
    rate = dynamic_cast<Sprite*>(findNode(iconGroup, "Sprite_beishu"));
    kind = dynamic_cast<Sprite*>(findNode(iconGroup, "Sprite_type"));
    cup = dynamic_cast<Sprite*>(findNode(findNode(panel, "Node_win"), "Sprite_jiangbei"));
    exitButton = findNode(root, "Button_exit");
    if (auto* button = dynamic_cast<ui::Widget*>(exitButton))
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onExitClicked(sender, type); });
    if (iconGroup)
        iconGroup->setVisible(false);
    return true;
}

void AnimalResultLayer::showKind(int result)
{
    wheel::showFrameOrHide(kind, kindImage(result));
}

void AnimalResultLayer::showResult(int result, float win)
{
    shown = true;
    if (iconGroup)
        iconGroup->setVisible(true);
    if (dim)
        dim->setVisible(true);
    showKind(result);
    wheel::showFrameOrHide(icon, resultImage(result));
    wheel::showFrameOrHide(rate, rateImage(result));
    auto* second = dynamic_cast<Sprite*>(findNode(cup, "benchi_xs_yinglebei1_1"));
    bool won = wheel::showCup(cup, second, win, kCups);
    // The sound follows showCup's answer, so the cup and the sound agree on whether the round was
    // won.
    SoundPlayer::getInstance()->playEffect(won ? "Animal/animal_Win.mp3" : "Animal/animal_Lose.mp3", false, 1.0f);
    if (amount)
        amount->setString(wheel::resultAmountText(win));
    wheel::playFreshClip(root, kLayout, "tanchu", 0, 80);
}

void AnimalResultLayer::hideResult()
{
    // Cleared before the closing clip starts, so isShown() is already false while the panel is
    // still moving out.
    shown = false;
    // Ends whatever still runs on the root, such as an opening clip, before the closing one
    // starts.
    if (root)
        root->stopAllActions();
    if (dim)
        dim->setVisible(false);
    wheel::playFreshClip(root, kLayout, "jieshu", 101, 110);
}

void AnimalResultLayer::onExitClicked(Ref*, ui::Widget::TouchEventType type)
{
    // One press sends several touch events; acting on ENDED alone gives one click sound and one
    // close.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect("Animal/animal_btn_click.mp3", false, 1.0f);
    if (scene)
        scene->closeResult();
}

} // namespace Animal
