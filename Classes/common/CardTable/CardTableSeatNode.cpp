/*
 * Drives one seat's display from a layout in which the prompt, mask, labels and clock anchor may
 * each be missing; calls for a missing part do nothing. startClock() schedules clockStep(), which
 * feeds frame time to the TurnClock and copies its percentage and colour to the radial timer until
 * the time ends. Timed effects on the name and prompt are cancelled before new ones begin, so an
 * old action can't undo a newer state.
 */
#include "common/CardTable/CardTableSeatNode.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "common/CardTable/CardTableSeatEffects.h"
#include "common/NodeHelpers.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
// The same key schedules and cancels the clock, so a seat has at most one clock callback.
const char* const kClockKey = "seatClock";
constexpr int kNameActionTag = 0x5EA7;
} // namespace

CardTableSeatNode::~CardTableSeatNode() { unschedule(kClockKey); }

bool CardTableSeatNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode(style.layout);
    addChild(root);
    promptSprite = dynamic_cast<Sprite*>(findNode(root, "Sprite_result"));
    if (promptSprite)
        promptSize = promptSprite->getContentSize();
    maskSprite = dynamic_cast<Sprite*>(findNode(root, "Sprite_mask"));
    clockAnchor = findNode(root, "Node_time");
    clockTimer = ProgressTimer::create(Sprite::createWithSpriteFrame(
        SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Public/gy_xs_gerenjishi.png")));
    clockTimer->setType(ProgressTimer::Type::RADIAL);
    clockTimer->setReverseProgress(true);
    clockTimer->setPercentage(100);
    clockTimer->setVisible(false);
    (clockAnchor ? clockAnchor : root)->addChild(clockTimer);
    // Comes last because it works on the labels, prompt, mask and timer set up above.
    reset();
    return true;
}

ui::Text* CardTableSeatNode::getNameText() const { return dynamic_cast<ui::Text*>(findNode(root, "Text_id")); }

void CardTableSeatNode::setName(const std::string& text)
{
    if (ui::Text* name = getNameText())
        name->setString(text);
}

void CardTableSeatNode::setAddress(const std::string& text)
{
    if (auto* address = dynamic_cast<ui::Text*>(findNode(root, "Text_address")))
        address->setString(text);
}

// State 1 does not touch the mask: a seat going from 2 to 1 keeps it until setOutMark(false) or
// reset().
void CardTableSeatNode::setState(int state)
{
    if (state == 0)
        setVisible(false);
    else if (state == 1)
        setVisible(true);
    else if (state == 2) {
        setVisible(true);
        setOutMark(true);
    }
}

void CardTableSeatNode::setOutMark(bool shown)
{
    if (maskSprite)
        maskSprite->setVisible(shown);
}

void CardTableSeatNode::setNameShown(bool shown)
{
    if (ui::Text* name = getNameText()) {
        // A pending Show from hideNameForAWhile() would otherwise bring back a name hidden here.
        name->stopAllActionsByTag(kNameActionTag);
        name->setVisible(shown);
    }
}

void CardTableSeatNode::hideNameForAWhile()
{
    ui::Text* name = getNameText();
    if (!name)
        return;
    // A repeated call starts the wait afresh: hidden at 0 s and again at 1 s, the name returns at
    // 3.5 s, not 2.5 s.
    name->stopAllActionsByTag(kNameActionTag);
    name->setVisible(false);
    auto* back = Sequence::create(DelayTime::create(kNameHidden), Show::create(), nullptr);
    back->setTag(kNameActionTag);
    name->runAction(back);
}

void CardTableSeatNode::showPromptImage(int kind, bool fade)
{
    if (!promptSprite || !isPromptKind(kind))
        return;
    // A fade still running would go on lowering the opacity of the new picture.
    promptSprite->stopAllActions();
    promptSprite->setSpriteFrame(style.prompts[kind]);
    if (promptSprite->isPlaceholder())
        promptSprite->setContentSize(promptSize);
    promptSprite->setOpacity(255);
    promptSprite->setVisible(true);
    // The fade ends at opacity 0 with the sprite still visible, so the next prompt has to set the
    // opacity again.
    if (fade)
        promptSprite->runAction(FadeOut::create(kPromptFade));
}

void CardTableSeatNode::hidePrompt()
{
    if (promptSprite) {
        promptSprite->stopAllActions();
        promptSprite->setVisible(false);
    }
}

void CardTableSeatNode::startClock(float seconds, bool tick)
{
    tickSound = tick;
    // A refused time also ends a clock already running, so the previous turn's display does not
    // linger.
    if (!clock.start(seconds)) {
        stopClock();
        return;
    }
    applyClockColour();
    clockTimer->setPercentage(100);
    clockTimer->setVisible(true);
    // Scheduling under a key already in use adds no second callback, so restarting a running clock
    // does not make it drain twice as fast.
    schedule([this](float dt) { clockStep(dt); }, kClockKey);
}

void CardTableSeatNode::stopClock()
{
    clock.stop();
    if (clockTimer)
        clockTimer->setVisible(false);
    unschedule(kClockKey);
}

void CardTableSeatNode::applyClockColour()
{
    const TurnClock::Colour& c = clock.colour();
    clockTimer->setColor(Color3B(static_cast<GLubyte>(c.red), static_cast<GLubyte>(c.green), static_cast<GLubyte>(c.blue)));
}

void CardTableSeatNode::clockStep(float dt)
{
    const TurnClock::Step step = clock.advance(dt);
    // The last step is drawn, and its tick played, before the clock is stopped below.
    clockTimer->setPercentage(step.percent);
    applyClockColour();
    if (step.tick && tickSound)
        SoundPlayer::getInstance()->playEffect(style.tickSound, false, 1.0f);
    if (step.ended)
        stopClock();
}

// Clears the contents but not the seat node's own visibility, which setState() governs. Showing
// the name also cancels a pending timed return.
void CardTableSeatNode::reset()
{
    setName("");
    setAddress("");
    setNameShown(true);
    hidePrompt();
    setOutMark(false);
    stopClock();
    cardtable::removeFlyingChip(this);
}

void CardTableSeatNode::flyChip(const Vec2& target)
{
    // A seat has one chip in flight at most; a new bet replaces the one still moving.
    cardtable::removeFlyingChip(this);
    auto* chip = Sprite::createWithSpriteFrameName("Public/chip03.png");
    if (!chip)
        return;
    chip->setScale(0.4f);
    chip->setPosition(clockAnchor ? clockAnchor->getPosition() : Vec2());
    chip->setName(cardtable::kFlyingChipName);
    addChild(chip, 10);
    // The chip is a child of this node while the target is in the parent's space, so the seat's
    // position is subtracted: a seat at (200, 300) and a target of (260, 340) give a flight to
    // (60, 40).
    chip->runAction(Sequence::create(MoveTo::create(kChipFlight, target - getPosition()), RemoveSelf::create(), nullptr));
}
