/*
 * Runs the action buttons of a turn and the countdown clock, both built from layout files. Buttons
 * are found by name once, in init, and known by tag from then on: showPanel picks the visible
 * group, slidePanel moves the whole node, and a released button is passed to the delegate or the
 * scene. Until those two are set, a touch just clicks. The clock lowers its remaining time in a
 * scheduled tick that ends itself at zero.
 */
#include "DDZ/DDZOperatorNode.h"

#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

// Both points share x 550, so the slide is purely vertical, 180 units up or down.
const Vec2 DDZOperatorNode::kShownPosition(550, 40);
const Vec2 DDZOperatorNode::kHiddenPosition(550, -140);

namespace {

// The order matters: entry i belongs to panels[i] in init and to tag 101 + i in getButton. The
// layout has to carry the same tags, because onButtonTouched switches on the tag of the button
// itself.
const char* const kButtonNames[9] = {"Button_1fen",  "Button_2fen",    "Button_3fen",
                                     "Button_bujiao", "Button_jiabei", "Button_bujiabei",
                                     "Button_chupai", "Button_buchu",  "Button_tishi"};
constexpr int kFirstTag = 101;

// setEnabled stops the touches and setBright changes the look, so both are needed. A button
// missing in the layout is skipped.
void setUsable(ui::Button* button, bool usable)
{
    if (!button)
        return;
    button->setEnabled(usable);
    button->setBright(usable);
}

} // namespace

DDZOperatorNode* DDZOperatorNode::create()
{
    auto* node = new DDZOperatorNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DDZOperatorNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("DDZOperatorNode.csb");
    addChild(root);
    bidPanel = ui::Helper::seekNodeByName(root, "Node_jiaofen");
    doublePanel = ui::Helper::seekNodeByName(root, "Node_jiabei");
    playPanel = ui::Helper::seekNodeByName(root, "Node_chupai");
    Node* panels[9] = {bidPanel, bidPanel, bidPanel, bidPanel, doublePanel, doublePanel, playPanel, playPanel, playPanel};
    for (int i = 0; i < 9; ++i) {
        // A node of another type gives null in the cast and is treated like a missing one.
        buttons[i] = panels[i] ? dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(panels[i], kButtonNames[i]))
                               : nullptr;
        if (buttons[i])
            buttons[i]->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
        else
            log("DDZOperatorNode: %s missing in the layout", kButtonNames[i]);
    }
    return true;
}

ui::Button* DDZOperatorNode::getButton(int tag) const
{
    const int i = tag - kFirstTag;
    return i >= 0 && i < 9 ? buttons[i] : nullptr;
}

void DDZOperatorNode::showPanel(int mode, int value)
{
    // Has to come before the mode is stored, because it sets operatorMode back to 0.
    hideAllPanels();
    operatorMode = mode;
    switch (mode) {
    case 1:
        if (bidPanel)
            bidPanel->setVisible(true);
        // In mode 1 value is the level a bid must exceed: with value 1 the first button is off and
        // the second stays on. Mode 2 ignores value, and in mode 3 a value of 1 turns the pass
        // off.
        setUsable(getButton(101), value < 1);
        setUsable(getButton(102), value < 2);
        break;
    case 2:
        if (doublePanel)
            doublePanel->setVisible(true);
        break;
    case 3:
        if (playPanel)
            playPanel->setVisible(true);
        setUsable(getButton(108), value != 1);
        break;
    default:
        break;
    }
}

void DDZOperatorNode::hideAllPanels()
{
    for (Node* panel : {bidPanel, doublePanel, playPanel})
        if (panel)
            panel->setVisible(false);
    operatorMode = 0;
}

void DDZOperatorNode::slidePanel(bool show)
{
    // A request during a slide is dropped, not queued.
    if (sliding)
        return;
    sliding = true;
    // Set at the start, so isShown tells where the panel is heading, not whether it has arrived.
    shown = show;
    Vec2 target = kHiddenPosition;
    if (show) {
        setPosition(kHiddenPosition);
        target = kShownPosition;
    } else {
        getEventDispatcher()->dispatchCustomEvent(kCloseChipEvent);
    }
    // Also needed when hiding, so that the panel stays in view on its way out; onSlideDone hides
    // it at the end.
    setVisible(true);
    // The callback is what clears sliding. Stopping this action halfway would leave the flag set
    // and block later slides.
    runAction(Sequence::create(MoveTo::create(0.3f, target), CallFunc::create([this] { onSlideDone(); }), nullptr));
}

void DDZOperatorNode::onSlideDone()
{
    sliding = false;
    setVisible(shown);
}

void DDZOperatorNode::resetPanelPosition() { setPosition(kHiddenPosition); }

void DDZOperatorNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button)
        return;
    SoundPlayer::getInstance()->playEffect("dizhu/click.mp3", false, 1.0f);
    const int tag = button->getTag();
    log("button %d clicked !!", tag);
    switch (tag) {
    case 101:
    case 102:
    case 103:
        // Tags 101 to 103 become bids 1 to 3; tag 104 sends 0.
        if (delegate)
            delegate->sendBid(tag - 100);
        break;
    case 104:
        if (delegate)
            delegate->sendBid(0);
        break;
    case 105:
    case 106:
        if (delegate)
            delegate->sendDouble(tag == 105);
        break;
    case 107:
        if (scene)
            scene->onPlayButton();
        break;
    case 108:
        // A pass travels as a card list holding nothing but the marker.
        if (delegate)
            delegate->sendOutCard({DDZ_NO_CARD});
        break;
    case 109:
        if (scene)
            scene->onHintButton();
        break;
    default:
        break;
    }
}

DDZClockNode* DDZClockNode::create(Node* owner)
{
    auto* clock = new DDZClockNode();
    if (!clock->init(owner)) {
        delete clock;
        return nullptr;
    }
    clock->autorelease();
    return clock;
}

DDZClockNode::~DDZClockNode() { unschedule("clockTick"); }

bool DDZClockNode::init(Node* ownerNode)
{
    if (!Layer::init())
        return false;
    owner = ownerNode;
    setContentSize(Size(0, 0));
    loadClockLayout();
    return true;
}

void DDZClockNode::loadClockLayout()
{
    root = CSLoader::createNode("DDZClockNode.csb");
    addChild(root);
    timeLabel = dynamic_cast<ui::TextAtlas*>(ui::Helper::seekNodeByName(root, "Text_time"));
    hideClock();
}

// Leaves the tick scheduled. If the clock was running, the next tick takes the time below zero and
// stops it.
void DDZClockNode::hideClock()
{
    setVisible(false);
    remainingSeconds = 0;
}

void DDZClockNode::startClock(float seconds)
{
    setVisible(true);
    remainingSeconds = seconds;
    showSeconds(remainingSeconds);
    // The key keeps a single timer, so a second start just sets the time anew.
    schedule([this](float dt) { clockTick(dt); }, 0.1f, "clockTick");
}

void DDZClockNode::clockTick(float dt)
{
    // Subtracting the time that really passed keeps the clock right when frames are slow.
    remainingSeconds -= dt;
    showSeconds(remainingSeconds);
    if (remainingSeconds <= 0)
        stopClock();
}

void DDZClockNode::stopClock()
{
    setVisible(false);
    unschedule("clockTick");
}

void DDZClockNode::showSeconds(float seconds)
{
    char text[16];
    // Pads to two digits, so 7 shows as 07. The buffer holds any int with its sign and the closing
    // zero.
    std::snprintf(text, sizeof(text), "%02d", serverInt(seconds, "clock seconds"));
    if (timeLabel)
        timeLabel->setString(text);
}

std::string DDZClockNode::getShownText() const { return timeLabel ? timeLabel->getString() : std::string(); }
