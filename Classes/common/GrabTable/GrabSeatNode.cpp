#include "common/GrabTable/GrabSeatNode.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
const char* const kClockKey = "updateClock";
// Names and addresses from the server are cut to this many bytes before they reach a label.
constexpr size_t kSeatTextBytes = 96;
// The chip flying to the table, removed with a reset of the seat or by the seat's next bet.
constexpr int kFlyingChipTag = 77;

// A grab answer hides the name this long and fades as a 3 s fade would, down to this opacity.
constexpr float kNameHiddenSeconds = 2.5f;
constexpr GLubyte kOpacityWhenTheNameReturns = static_cast<GLubyte>(255 * (3.0f - kNameHiddenSeconds) / 3.0f);
} // namespace

GrabSeatNode::~GrabSeatNode() { unschedule(kClockKey); }

bool GrabSeatNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode(style.layout);
    addChild(root);
    prompt = dynamic_cast<Sprite*>(findNode(root, "Sprite_result"));
    if (prompt)
        promptSize = prompt->getContentSize();
    clockAnchor = findNode(root, "Node_time");
    ring = ProgressTimer::create(
        Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Public/gy_xs_gerenjishi.png")));
    if (ring) {
        ring->setType(ProgressTimer::Type::RADIAL);
        ring->setReverseProgress(true);
        ring->setPercentage(100);
        ring->setVisible(false);
        (clockAnchor ? clockAnchor : this)->addChild(ring);
    }
    reset();
    return true;
}

Node* GrabSeatNode::nameLabel() const { return findNode(root, "Text_id"); }

std::string GrabSeatNode::getNickName() const
{
    auto* label = dynamic_cast<ui::Text*>(nameLabel());
    return label ? label->getString() : std::string();
}

void GrabSeatNode::setNickName(const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(nameLabel()))
        label->setString(cutUtf8(validUtf8(text), kSeatTextBytes));
}

void GrabSeatNode::setAddress(const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(findNode(root, "Text_address")))
        label->setString(cutUtf8(validUtf8(text), kSeatTextBytes));
}

void GrabSeatNode::showPrompt(int kind)
{
    switch (kind) {
    case 0: flashPrompt(style.grabbedImage); break;
    case 1: flashPrompt(style.notGrabbedImage); break;
    case 2:
        if (prompt) {
            prompt->stopAllActions();
            setPromptFrame(style.offlineImage);
            prompt->setOpacity(255);
            prompt->setVisible(true);
        }
        showName(false);
        break;
    case 3:
        if (prompt)
            prompt->setVisible(false);
        showName(true);
        break;
    default: break;
    }
}

void GrabSeatNode::flashPrompt(const char* frame)
{
    // The prompt takes the name's place for 2.5 s, fading as over 3 s; when the name comes back
    // the prompt goes, rather than fade on over it.
    if (prompt) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        setPromptFrame(frame);
        prompt->setOpacity(255);
        prompt->runAction(Sequence::create(FadeTo::create(kNameHiddenSeconds, kOpacityWhenTheNameReturns), Hide::create(), nullptr));
    }
    if (Node* name = nameLabel()) {
        name->stopAllActions();
        name->runAction(Sequence::create(Hide::create(), DelayTime::create(kNameHiddenSeconds), Show::create(), nullptr));
    }
}

void GrabSeatNode::setPromptFrame(const char* frame)
{
    prompt->setSpriteFrame(frame);
    if (prompt->isPlaceholder())
        prompt->setContentSize(promptSize);
}

void GrabSeatNode::showName(bool visible)
{
    if (Node* name = nameLabel()) {
        name->stopAllActions();
        name->setVisible(visible);
    }
}

void GrabSeatNode::applyColour()
{
    const TurnClock::Colour& colour = clock.colour();
    if (ring)
        ring->setColor(Color3B(static_cast<GLubyte>(colour.red), static_cast<GLubyte>(colour.green),
                               static_cast<GLubyte>(colour.blue)));
}

void GrabSeatNode::startClock(float seconds, bool tick)
{
    tickSound = tick;
    // A countdown of 0 s or less (or not a number) has run out already: no ring, no per-frame step.
    if (!clock.start(seconds, true)) {
        stopClock();
        return;
    }
    applyColour();
    if (ring) {
        ring->setPercentage(100);
        ring->setVisible(true);
    }
    schedule([this](float dt) { updateClock(dt); }, kClockKey);
}

void GrabSeatNode::updateClock(float dt)
{
    TurnClock::Step step = clock.advance(dt);
    if (ring)
        ring->setPercentage(step.percent);
    if (step.ended) {
        if (ring)
            ring->setVisible(false);
        unschedule(kClockKey);
    }
    applyColour();
    if (step.tick && tickSound)
        SoundPlayer::getInstance()->playEffect(style.tickSound, false, 1.0f);
}

void GrabSeatNode::stopClock()
{
    if (ring)
        ring->setVisible(false);
    unschedule(kClockKey);
    clock.stop();
}

void GrabSeatNode::reset()
{
    setNickName("");
    setAddress("");
    if (prompt)
        prompt->setVisible(false);
    // A name an earlier player's prompt hid shows for the seat's next player.
    showName(true);
    if (ring)
        ring->setVisible(false);
    unschedule(kClockKey);
    clock.stop();
    while (Node* chip = getChildByTag(kFlyingChipTag))
        chip->removeFromParent();
}

void GrabSeatNode::flyChip(const Vec2& target)
{
    // One chip in flight a seat: a flood of bets moves one chip, not one for every message.
    while (Node* flying = getChildByTag(kFlyingChipTag))
        flying->removeFromParent();
    Vec2 local = target - getPosition();
    Sprite* chip = Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Public/chip03.png"));
    if (!chip)
        return;
    chip->setScale(0.4f);
    chip->setTag(kFlyingChipTag);
    chip->setPosition(clockAnchor ? clockAnchor->getPosition() : Vec2());
    addChild(chip);
    chip->runAction(Sequence::create(MoveTo::create(0.2f, local), RemoveSelf::create(), nullptr));
}
