/*
 * Deals the queued cards with two independent action sequences per target: one flies a temporary
 * card back, the other shows the real card. Both take their times from the same CardDealTiming,
 * which is what makes the card appear as its back lands. flyAll moves targets from the queue to
 * the pending list, and cancelFlights works from that list. Nothing here hides a target, so it
 * must already be hidden when it is dealt.
 */
#include "common/Cards/CardDealLayer.h"

#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "common/Cards/CardImages.h"
#include "common/SoundPlayer.h"

using namespace cocos2d;

namespace {
// The appearance of a dealt card on its target, so a cancel stops that action only.
constexpr int kAppearActionTag = 0x0DEA;
} // namespace

CardDealLayer* CardDealLayer::create(const CardDealTiming& timing, const std::string& sound)
{
    auto* layer = new CardDealLayer(timing, sound);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CardDealLayer::init() { return Layer::init(); }

void CardDealLayer::addTarget(Node* target)
{
    if (target)
        targets.pushBack(target);
}

void CardDealLayer::flyAll()
{
    // Targets of earlier deals that have appeared need no cancelling any more.
    Vector<Node*> stillPending;
    // cocos2d drops a finished action from its node, so a target without the tag has been shown
    // already.
    for (Node* target : pending)
        if (target->getActionByTag(kAppearActionTag))
            stillPending.pushBack(target);
    pending = stillPending;
    for (ssize_t n = 0; n < targets.size(); ++n) {
        const int i = static_cast<int>(n);
        Node* target = targets.at(n);
        auto* flying = Sprite::createWithSpriteFrameName(CARD_IMAGES[0]);
        if (!flying)
            continue;
        flying->setVisible(false);
        flying->setPosition(startPosition);
        addChild(flying);
        Node* hand = target->getParent() ? target->getParent()->getParent() : nullptr;
        const Vec2 destination = target->getPosition() + (hand ? hand->getPosition() : Vec2());
        // The sound name is copied so that the lambda holds its own string.
        const std::string effect = sound;
        // With wait 0.1 and flight 0.2, card 0 leaves at 0.1 and lands at 0.3, and card 1 leaves
        // at 0.4 and lands at 0.6, so one card is in the air at a time.
        flying->runAction(Sequence::create(
            DelayTime::create(timing.leaveTime(i)), Show::create(),
            CallFunc::create([effect] { SoundPlayer::getInstance()->playEffect(effect.c_str(), false, 1.0f); }),
            MoveTo::create(timing.flight, destination),
            CallFunc::create([this] {
                if (_eventDispatcher)
                    _eventDispatcher->dispatchCustomEvent(kLandedEvent);
            }),
            RemoveSelf::create(), nullptr));
        pending.pushBack(target);
        auto* appear = Sequence::create(DelayTime::create(timing.landTime(i)), Show::create(), nullptr);
        appear->setTag(kAppearActionTag);
        target->runAction(appear);
    }
    targets.clear();
}

void CardDealLayer::cancelFlights()
{
    // Removing the flying sprites also stops their sequences, so no further sound or landing event
    // comes from them.
    removeAllChildren();
    for (Node* target : pending)
        target->stopAllActionsByTag(kAppearActionTag);
    pending.clear();
    targets.clear();
}
