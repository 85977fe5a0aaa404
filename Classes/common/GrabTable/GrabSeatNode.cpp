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

void setShown(Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}
} // namespace

GrabSeatNode::~GrabSeatNode() { unschedule(kClockKey); }

bool GrabSeatNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode(style.layout);
    addChild(root);
    prompt = dynamic_cast<Sprite*>(findNode(root, "Sprite_result"));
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
    tipPosition = headPosition();
    reset();
    return true;
}

Node* GrabSeatNode::nameLabel() const { return findNode(root, "Text_id"); }

Node* GrabSeatNode::headSprite() const { return findNode(root, "Sprite_head"); }

Vec2 GrabSeatNode::headPosition() const
{
    Node* head = headSprite();
    return head ? head->getPosition() : (clockAnchor ? clockAnchor->getPosition() : Vec2());
}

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
        // The mark stays while the player is away, in place of the head: who it is still reads.
        if (prompt) {
            prompt->stopAllActions();
            prompt->setSpriteFrame(style.offlineImage);
            prompt->setPosition(headPosition());
            prompt->setOpacity(255);
            prompt->setVisible(true);
        }
        setShown(headSprite(), false);
        break;
    case 3:
        if (prompt)
            prompt->setVisible(false);
        setShown(headSprite(), true);
        break;
    default: break;
    }
}

void GrabSeatNode::flashPrompt(const char* frame)
{
    if (prompt) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        prompt->setSpriteFrame(frame);
        prompt->setPosition(tipPosition);
        prompt->setOpacity(255);
        prompt->runAction(FadeOut::create(3.0f));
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
    setShown(headSprite(), true);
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
