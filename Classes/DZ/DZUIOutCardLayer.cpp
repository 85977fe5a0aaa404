/*
 * Keeps a list of deal targets and animates small card backs towards them. flyToTarget() looks up
 * an index through getTarget() and hands the point to flyCard(), which adds one sprite per flight
 * and lets its action sequence show, move and remove it. The start position is read when flyCard()
 * is called, so it must be set before then.
 */
#include "DZ/DZUIOutCardLayer.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "common/Cards/CardImages.h"
#include "common/SoundPlayer.h"

using namespace cocos2d;

DZUIOutCardLayer* DZUIOutCardLayer::create()
{
    auto* layer = new DZUIOutCardLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DZUIOutCardLayer::init() { return Layer::init(); }

bool DZUIOutCardLayer::getTarget(size_t index, Vec2& target) const
{
    if (index >= targets.size())
        return false;
    target = targets[index];
    return true;
}

bool DZUIOutCardLayer::flyToTarget(size_t index, float delay)
{
    Vec2 target;
    if (!getTarget(index, target)) {
        log("DZUIOutCardLayer: no dealing target %zu (%zu targets), nothing flies", index, targets.size());
        return false;
    }
    flyCard(target, delay);
    return true;
}

void DZUIOutCardLayer::flyCard(const Vec2& target, float delay)
{
    auto* back = Sprite::createWithSpriteFrame(
        SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(CARD_IMAGES[0]));
    back->setScale(0.5f);
    back->setAnchorPoint(Vec2(0, 0));
    back->setVisible(false);
    back->setPosition(startPosition);
    addChild(back);
    // With a delay of 0.3 the back appears at 0.42 s and is removed at 0.62 s. The callbacks hold
    // a plain pointer to this layer, which works because the back is its child and its actions end
    // when it is removed with cleanup.
    back->runAction(Sequence::create(DelayTime::create(0.12f + delay),
                                     CallFuncN::create([this](Node* n) { onFlyStart(n); }),
                                     MoveTo::create(0.2f, target),
                                     CallFuncN::create([this](Node* n) { onRemoveSender(n); }), nullptr));
}

void DZUIOutCardLayer::onFlyStart(Node* node)
{
    SoundPlayer::getInstance()->playEffect("Sound/dz_sh/dz_effect_send_card.mp3", false, 1.0f);
    node->setVisible(true);
}

void DZUIOutCardLayer::onRemoveSender(Node* node) { node->removeFromParent(); }
