/*
 * Runs short effects on a seat's nodes as action sequences that clean up after themselves. Flying
 * pieces are children of the seat, found again by name or tag, so they can be removed before their
 * flight ends.
 */
#include "common/CardTable/CardTableSeatEffects.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"

using namespace cocos2d;

namespace cardtable {

void fadePrompt(Node* prompt, Node* name)
{
    if (prompt) {
        prompt->setVisible(true);
        prompt->setOpacity(255);
        // The sequence leaves the prompt transparent and hidden, which is why both are restored
        // above before each fade.
        prompt->runAction(Sequence::create(FadeOut::create(3.0f), Hide::create(), nullptr));
    }
    if (name)
        name->runAction(Sequence::create(Hide::create(), DelayTime::create(2.5f), Show::create(), nullptr));
}

void flyChip(Node* seat, const Vec2& from, const Vec2& to)
{
    if (!seat)
        return;
    removeFlyingChip(seat);
    auto* chip = Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("Public/chip03.png"));
    chip->setScale(0.4f);
    chip->setPosition(from);
    // The tag lets removeFlying() take the chip along with other pieces; the name lets
    // removeFlyingChip() take the chip alone.
    chip->setTag(kFlyingTag);
    chip->setName(kFlyingChipName);
    seat->addChild(chip);
    chip->runAction(Sequence::create(MoveTo::create(0.2f, to), RemoveSelf::create(), nullptr));
}

void removeFlyingChip(Node* seat)
{
    if (!seat)
        return;
    while (Node* chip = seat->getChildByName(kFlyingChipName))
        chip->removeFromParent();
}

void removeFlying(Node* seat)
{
    if (!seat)
        return;
    while (Node* piece = seat->getChildByTag(kFlyingTag))
        piece->removeFromParent();
}

} // namespace cardtable
