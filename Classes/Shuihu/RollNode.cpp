/*
 * Rolls one reel cell by leapfrogging two sprites through a clipped window and then sliding the
 * target icon into its centre. startRoll stores the target and starts a 0.1-s timer; update
 * scrolls until the roll time is used up, then hands over to stopRoll, where the target's picture
 * first appears. Either sprite can end up in the window, so the display methods go through
 * frontSprite instead of naming one. setup has to come before the first roll for the cell to get
 * its own roll time.
 */
#include "Shuihu/RollNode.h"

#include "Shuihu/ShuihuTables.h"
#include "2d/Animation.h"
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "common/GameUI/FrameAnimation.h"

using namespace cocos2d;
using namespace shuihu;

namespace {
constexpr float kScrollSpeed = 1000; // points a second
constexpr float kTick = 0.1f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kStopEventDelay = 0.2f;
constexpr int kLastCellDiagonal = 6;
} // namespace

bool RollNode::init()
{
    if (!Node::init())
        return false;
    setContentSize(Size(kWidth, kHeight));
    DrawNode* stencil = DrawNode::create();
    // The window is centred on the node's origin, as the pictures are: it spans -84 to 84 across
    // and -66 to 66 up.
    const Vec2 corners[4] = {Vec2(kWidth / 2, -kHeight / 2), Vec2(-kWidth / 2, -kHeight / 2),
                             Vec2(-kWidth / 2, kHeight / 2), Vec2(kWidth / 2, kHeight / 2)};
    stencil->drawPolygon(corners, 4, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    addChild(clip);
    pictureA = Sprite::createWithSpriteFrameName(SHUIHU_ROLL_STRIP[0]);
    pictureB = Sprite::createWithSpriteFrameName(SHUIHU_ROLL_STRIP[1]);
    if (!pictureA || !pictureB)
        return false;
    clip->addChild(pictureA);
    clip->addChild(pictureB);
    pictureA->setPosition(0, 0);
    pictureB->setPosition(0, kHeight);
    return true;
}

RollNode::~RollNode() { unscheduleUpdate(); }

void RollNode::setup(int cellRow, int cellColumn, int cellIcon)
{
    row = cellRow;
    column = cellColumn;
    updateDuration();
    icon = checkedIcon(cellIcon, "reel");
    // Picture A is the one at y = 0 after init, so it alone gets the icon.
    pictureA->setSpriteFrame(SHUIHU_ICON_RESOURCES[icon].bright);
}

// Cells further right and down roll longer, so the stops sweep diagonally: row 0, column 0 takes
// 1.5 s; row 2, column 4 takes 0.9 + 1.5 = 2.4 s.
void RollNode::updateDuration() { rollTime = (row + column) * 0.15f + 1.5f; }

void RollNode::startRoll(int target)
{
    icon = checkedIcon(target, "reel");
    // A roll started again drops the last stop's settling and its pending stop event, which would
    // otherwise end the new spin early.
    stopAllActions();
    pictureA->stopAllActions();
    pictureB->stopAllActions();
    elapsed = 0;
    rolling = true;
    unschedule(CC_SCHEDULE_SELECTOR(RollNode::update));
    schedule(CC_SCHEDULE_SELECTOR(RollNode::update), kTick);
}

void RollNode::update(float dt)
{
    elapsed += dt;
    if (rollTime >= elapsed)
        scroll(dt);
    else
        stopRoll();
}

void RollNode::showStrip(Sprite* picture) { picture->setSpriteFrame(SHUIHU_ROLL_STRIP[stripIndex]); }

void RollNode::scroll(float dt)
{
    const float step = dt * kScrollSpeed;
    pictureA->setPositionY(pictureA->getPositionY() - step);
    pictureB->setPositionY(pictureB->getPositionY() - step);
    // Both pictures are placed afresh and the overshoot is dropped, so they stay exactly one
    // height apart: 100-point steps take A from 0 to -100 and then -200, from where it returns to
    // 132 with B at 0. That also keeps the second test from firing, so one call wraps once at
    // most, however long dt is.
    if (pictureA->getPositionY() <= -kHeight) {
        pictureA->setPositionY(kHeight);
        pictureB->setPositionY(0);
        stripIndex = (stripIndex + 1) % kRollStripLength;
        showStrip(pictureA);
    }
    if (pictureB->getPositionY() <= -kHeight) {
        pictureB->setPositionY(kHeight);
        pictureA->setPositionY(0);
        stripIndex = (stripIndex + 1) % kRollStripLength;
        showStrip(pictureB);
    }
}

void RollNode::stopRoll()
{
    unschedule(CC_SCHEDULE_SELECTOR(RollNode::update));
    rolling = false;
    // With A at -100 and B at 32, B is shown and slides down the last 32 points while A leaves
    // below.
    Sprite* shown = pictureA->getPositionY() >= 0 ? pictureA : pictureB;
    Sprite* other = shown == pictureA ? pictureB : pictureA;
    shown->stopAllActions();
    other->stopAllActions();
    shown->setSpriteFrame(SHUIHU_ICON_RESOURCES[icon].bright);
    shown->runAction(MoveTo::create(kSettleSeconds, Vec2(0, 0)));
    other->runAction(MoveTo::create(kSettleSeconds, Vec2(0, -kHeight)));
    if (row + column == kLastCellDiagonal) {
        // Runs on the node, not on a sprite, so resetImage leaves it pending. The 0.2 s outlasts
        // the 0.05-s settling.
        runAction(Sequence::create(DelayTime::create(kStopEventDelay), CallFunc::create([this] {
                                       getEventDispatcher()->dispatchCustomEvent(kStopEvent);
                                   }),
                                   nullptr));
    }
}

Sprite* RollNode::frontSprite()
{
    Sprite* front = pictureA->getPositionY() < 0 ? pictureB : pictureA;
    front->setPositionY(0);
    return front;
}

// Swaps the frame only; an animation on the sprite goes on, unlike after resetImage.
void RollNode::showGray() { frontSprite()->setSpriteFrame(SHUIHU_ICON_RESOURCES[icon].gray); }
void RollNode::showBright() { frontSprite()->setSpriteFrame(SHUIHU_ICON_RESOURCES[icon].bright); }

void RollNode::resetImage()
{
    Sprite* front = frontSprite();
    front->stopAllActions();
    front->setSpriteFrame(SHUIHU_ICON_RESOURCES[icon].bright);
}

void RollNode::playAct()
{
    // Stops the animation already running, as two on one sprite would both set its frame.
    resetImage();
    const IconResources& art = SHUIHU_ICON_RESOURCES[icon];
    frontSprite()->runAction(Animate::create(createFrameAnimation(art.act, 1, art.actFrames, true, 2.0f, -1)));
}

void RollNode::playType()
{
    resetImage();
    const IconResources& art = SHUIHU_ICON_RESOURCES[icon];
    frontSprite()->runAction(Animate::create(createFrameAnimation(art.type, 1, art.typeFrames, true, 0.5f, 1)));
}

void RollNode::playTypeThenAct()
{
    resetImage();
    const IconResources& art = SHUIHU_ICON_RESOURCES[icon];
    frontSprite()->runAction(
        Sequence::create(Animate::create(createFrameAnimation(art.type, 1, art.typeFrames, true, 0.3f, 1)),
                         Animate::create(createFrameAnimation(art.act, 1, art.actFrames, true, 2.0f, 1)), nullptr));
}
