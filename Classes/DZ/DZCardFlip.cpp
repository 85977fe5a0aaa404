/*
 * Plays the turn as one sequence on a temporary back sprite, which drives the face through a
 * TargetedAction and then removes itself.
 */
#include "DZ/DZCardFlip.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionOrbitCamera.h"
#include "actions/Actions.h"
#include "common/Cards/CardImages.h"

using namespace cocos2d;

namespace DZ {

void flipCardSprite(Sprite* card, int cardCode)
{
    if (!card || !card->getParent())
        return;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    card->setSpriteFrame(frames->getSpriteFrameOrPlaceholder(cardImageName(cardCode)));
    card->setVisible(false);
    auto* back = Sprite::createWithSpriteFrame(frames->getSpriteFrameOrPlaceholder(CARD_IMAGES[0]));
    back->setPosition(card->getPosition());
    // Takes over the card's place and scale so that the back covers it exactly.
    back->setScale(card->getScaleX(), card->getScaleY());
    card->getParent()->addChild(back);
    // The card is shown again only by this sequence: removing the back in its first 0.2 s would
    // leave the card hidden.
    back->runAction(Sequence::create(
        OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0), Hide::create(),
        TargetedAction::create(card, Sequence::create(Show::create(), OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0),
                                                      nullptr)),
        CallFuncN::create([](Node* node) { node->removeFromParent(); }), nullptr));
}

} // namespace DZ
