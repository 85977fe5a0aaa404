/*
 * Runs the four-button action panel: setMode dresses the buttons from the table in sh::modeButton,
 * and onButtonClicked turns a click into a delegate call or the raise event according to that same
 * mode. Bets and card changes are sent only after takeBet or takeChange agrees. show slides the
 * panel once any running slide has ended, while close puts it away without waiting.
 */
#include "SH/SHMainOperatorNode.h"

#include "SH/SHGameDelegate.h"
#include "SH/SHTableRules.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableButtonPress.h"
#include "common/NodeHelpers.h"
#include "common/GameUI/SlideWhenStill.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {
// The order matters: entry i becomes buttons[i], which getButton returns for tag 101 + i.
const char* const kButtonNames[4] = {"Button_left", "Button_mid", "Button_right", "Button_add"};
// Each picture's word on its button, so the panel reads without its art.
const char* const kButtonTitles[9] = {"", "换底牌", "不换", "过牌", "开牌", "梭哈", "弃牌", "跟注", "加注"};
// Both places share x 460, so the slide is purely vertical, 180 units in 0.3 seconds.
const Vec2 kHidden(460, -140);
const Vec2 kShown(460, 40);
constexpr float kSlideSeconds = 0.3f;
constexpr int kPendingShowTag = 0x5110;
} // namespace

SHMainOperatorNode::SHMainOperatorNode() : slide(kHidden, kShown, kSlideSeconds) {}

SHMainOperatorNode* SHMainOperatorNode::create() { return createInitialised<SHMainOperatorNode>(); }

bool SHMainOperatorNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("SHMainOperatorNode.csb");
    addChild(root);
    for (int i = 0; i < 4; ++i) {
        buttons[i] = dynamic_cast<ui::Button*>(findNode(root, kButtonNames[i]));
        if (buttons[i])
            buttons[i]->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    }
    return true;
}

ui::Button* SHMainOperatorNode::getButton(int tag) const { return tag >= 101 && tag <= 104 ? buttons[tag - 101] : nullptr; }

void SHMainOperatorNode::setMode(int newMode)
{
    // The mode is kept even when out of range, which is why onButtonClicked checks the range
    // again.
    mode = newMode;
    if (mode < 0 || mode >= sh::kModes)
        return;
    for (int i = 0; i < 4; ++i) {
        if (!buttons[i])
            continue;
        const char* stem = sh::SH_BUTTON_IMAGES[sh::modeButton(mode, i)];
        if (!*stem) {
            buttons[i]->setVisible(false);
            continue;
        }
        // An earlier mode may have hidden this button. Mode 4, for example, shows give up, follow
        // and raise from entries 6, 7 and 8.
        buttons[i]->setVisible(true);
        buttons[i]->setTitleText(kButtonTitles[sh::modeButton(mode, i)]);
        buttons[i]->loadTextures(formatText("%s_01.png", stem), formatText("%s_02.png", stem), "",
                                 ui::Widget::TextureResType::PLIST);
    }
}

void SHMainOperatorNode::show(bool shown)
{
    // A turn that comes while the panel still slides out must not lose its buttons.
    slideWhenStill(this, kPendingShowTag, [this] { return slide.isMoving(); }, [this, shown] {
        // The raise panel belongs to the turn, so it is told to close when this panel goes; the
        // event waits along with the slide.
        if (!shown && _eventDispatcher)
            _eventDispatcher->dispatchCustomEvent(kCloseRaiseEvent);
        slide.slide(this, shown);
    });
}

void SHMainOperatorNode::close()
{
    // Stopping the actions cuts a slide off midway, so a fresh SlidePanel replaces its state.
    // Unlike show(false), this sends no close event to the raise panel.
    stopAllActions();
    slide = SlidePanel(kHidden, kShown, kSlideSeconds);
    setPosition(kHidden);
    setVisible(false);
    setMode(0);
}

void SHMainOperatorNode::giveUp()
{
    // A bet of -1 stands for giving up, which keeps it apart from a pass, sent as 0.
    if (delegate->takeBet())
        delegate->sendBet(-1.0f);
}

void SHMainOperatorNode::follow()
{
    // The check comes before takeBet: with a call of 50 and a show-hand amount of 30, nothing is
    // taken or sent.
    const float call = delegate->getRoomInfo().getCallAmount();
    // Following is refused when showing hand would put in less than the call.
    if (delegate->getRoomInfo().getShowHandAmount() < call)
        return;
    if (delegate->takeBet())
        delegate->sendBet(call);
}

void SHMainOperatorNode::showHand()
{
    if (!delegate->takeBet())
        return;
    delegate->sendBet(delegate->getRoomInfo().getShowHandAmount());
    log("TAG_OPERATOR2_BUTTON_ALLIN clicked");
}

void SHMainOperatorNode::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    const int tag = cardtable::releasedButtonTag(sender, type, "Sound/dz_sh/dz_effect_btn_click.mp3");
    if (tag < 0)
        return;
    if (!delegate || mode <= 0 || mode >= sh::kModes)
        return;
    if (mode == 1) {
        // The tag is tested first, so another button never reaches takeChange. Tag 101 sends true
        // to change the card, 102 sends false to keep it.
        if ((tag == 101 || tag == 102) && delegate->takeChange()) {
            delegate->sendChangeCard(tag == 101);
            if (tag == 101)
                log("TAG_OPERATOR2_BUTTON_CHANGECARD clicked");
        }
        return;
    }
    if (tag == 101) {
        giveUp();
    } else if (tag == 102) {
        // Modes 5 and 6 label this button pass and open, yet both go through follow: turnChoice
        // picks them only when the call is 0, so the bet sent is 0.
        if (mode == 2)
            showHand();
        else
            follow();
    } else if (tag == 103) {
        // Modes 4, 5 and 6 raise here; modes 2 and 3 have no third button.
        if (mode == 7)
            showHand();
        else if (mode != 2 && mode != 3 && _eventDispatcher)
            _eventDispatcher->dispatchCustomEvent(kRaiseEvent);
    } else if (tag == 104 && mode == 6) {
        showHand();
    }
}
