/*
 * Flies bullets in straight legs from wall to wall and replaces them with nets when they hit. Each
 * leg is planned from the position and the two speeds, run as a move action, and ended by a bounce
 * that mirrors one speed, turns the sprite and plans the next leg. Position, speeds and rotation
 * must therefore be set before the first leg starts. The layer holds the bullets as children and
 * keeps one net animation that its nets share.
 */
#include "FISH/FISHBullet.h"

#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"
#include "FISH/FISHArt.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "physics/PhysicsBody.h"

#include <cmath>
#include <cstdio>
#include <vector>

using cocos2d::Vec2;

namespace {

const char* const BULLET_IMAGES[4] = {"bullet-1.png", "bullet-2.png", "bullet-3.png", "bullet-4.png"};
// Placeholder pictures: a bullet drawn lengthwise along its own x axis (it is turned by 270 plus
// its heading), a net round.
const cocos2d::Size kBulletSize(36.0f, 18.0f);
const cocos2d::Size kNetSize(90.0f, 90.0f);

// The net's 13 frame names, made once.
const std::vector<std::string>& netFrameNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int i = 4; i <= 16; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "IonNet_%02d.png", i);
            made.push_back(name);
        }
        return made;
    }();
    return names;
}

// Seconds until one axis reaches the wall it moves towards: at x 660 in a window 960 wide, speed
// 300 gives 1 second, and at x 150, speed -300 gives 0.5. A position already on or past that wall
// yields zero or less, which counts as no wall.
float wallTime(float position, float speed, float extent)
{
    float time = FISHBullet::kNoWallTime;
    if (speed > 0.0f)
        time = (extent - position) / speed;
    else if (speed < 0.0f)
        time = -position / speed;
    return time > 0.0f ? time : FISHBullet::kNoWallTime;
}

} // namespace

const char* FISHBullet::imageForSeat(int seat) { return BULLET_IMAGES[seat >= 0 && seat < 4 ? seat : 0]; }

FISHBullet::Leg FISHBullet::planLeg(const Vec2& position, float horizontal, float vertical, const cocos2d::Size& window)
{
    float side = wallTime(position.x, horizontal, window.width);
    float topBottom = wallTime(position.y, vertical, window.height);
    // The nearer wall ends the leg. A tie, as in a corner, reports the side wall and leaves the
    // other edge to the check at the start of the next leg.
    if (side > topBottom)
        return {topBottom, 0};
    return {side, 1};
}

// Heading 0 is up and 90 is right, matching the speeds set in init. A side wall mirrors 30 to 330;
// the top or bottom mirrors 30 to 150 and 210 to 330, where 540 keeps the second half of the
// circle in range.
float FISHBullet::reflectedHeading(float c, int wall)
{
    if (wall == 1)
        return (c == 0.0f || c == 180.0f) ? 180.0f - c : 360.0f - c;
    if (c == 90.0f || c == 270.0f)
        return 360.0f - c;
    if (c >= 0.0f && c <= 180.0f)
        return 180.0f - c;
    return 540.0f - c;
}

FISHBullet* FISHBullet::create(int level, int seat, float angle, const Vec2& start)
{
    auto* bullet = new FISHBullet();
    if (!bullet->init(level, seat, angle, start)) {
        delete bullet;
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

bool FISHBullet::init(int bulletLevel, int bulletSeat, float firingAngle, const Vec2& start)
{
    const char* image = imageForSeat(bulletSeat);
    fishing::ensureFrames({image}, "bullet", kBulletSize);
    if (!initWithSpriteFrameName(image))
        return false;
    initPhysicsBody();
    level = bulletLevel;
    seat = bulletSeat;
    angle = firingAngle;
    startPosition = start;
    hit = false;
    setPosition(start);
    setRotation(270.0f + firingAngle);
    double radians = fishing::toRadians(firingAngle);
    verticalSpeed = static_cast<float>(std::cos(radians) * kSpeed);
    horizontalSpeed = static_cast<float>(std::sin(radians) * kSpeed);
    startLeg();
    return true;
}

void FISHBullet::initPhysicsBody()
{
    cocos2d::PhysicsBody* body = cocos2d::PhysicsBody::createBox(getContentSize());
    if (!body)
        return;
    body->setCategoryBitmask(fishing::kBulletCategory);
    body->setContactTestBitmask(fishing::kFishCategory);
    // Mask 0 lets a bullet pass through fish without a push, while the contact test above still
    // reports the touch.
    body->setCollisionBitmask(0);
    setPhysicsBody(body);
}

void FISHBullet::startLeg()
{
    cocos2d::Size window = fishing::windowSize();
    Vec2 p = getPosition();
    // On or beyond an edge and moving out (after a corner hit, or fired from an edge), the bullet
    // turns back from that edge too, so no leg leaves the window.
    if ((horizontalSpeed > 0.0f && p.x >= window.width) || (horizontalSpeed < 0.0f && p.x <= 0.0f))
        reflect(1);
    if ((verticalSpeed > 0.0f && p.y >= window.height) || (verticalSpeed < 0.0f && p.y <= 0.0f))
        reflect(0);
    Leg leg = planLeg(p, horizontalSpeed, verticalSpeed, window);
    if (!(leg.time < kNoWallTime)) {
        cocos2d::log("bullet of seat %d has no wall ahead and is removed", seat);
        runAction(cocos2d::RemoveSelf::create());
        return;
    }
    nextWall = static_cast<float>(leg.nextWall);
    Vec2 target(p.x + horizontalSpeed * leg.time, p.y + verticalSpeed * leg.time);
    // The sequence runs on the bullet itself, so removing the bullet stops it and bounce is not
    // called on a freed object.
    runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(leg.time, target),
                                        cocos2d::CallFunc::create([this] { bounce(); }), nullptr));
}

void FISHBullet::bounce()
{
    reflect(static_cast<int>(nextWall));
    startLeg();
}

void FISHBullet::reflect(int wall)
{
    // Recovers the heading from the rotation, which is 270 plus the heading: fired at 30 the
    // rotation is 300, and 750 comes down by two full turns to 30. A full turn stays 360 and does
    // not become 0.
    float c = getRotation() + 450.0f;
    while (c > 360.0f)
        c -= 360.0f;
    if (wall == 1)
        horizontalSpeed = -horizontalSpeed;
    else
        verticalSpeed = -verticalSpeed;
    setRotation(reflectedHeading(c, wall) + 270.0f);
}

FISHBulletLayer* FISHBulletLayer::create()
{
    auto* layer = new FISHBulletLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FISHBulletLayer::init() { return Layer::init(); }

FISHBulletLayer::~FISHBulletLayer()
{
    if (netAnimation)
        netAnimation->release();
}

cocos2d::Animation* FISHBulletLayer::netAnimationOnce()
{
    if (netAnimation)
        return netAnimation;
    const std::vector<std::string>& names = netFrameNames();
    fishing::ensureFrames(names, "net", kNetSize);
    netAnimation = cocos2d::Animation::create();
    // create returns an autoreleased object; this retain keeps it for later nets, and the
    // destructor gives it back.
    netAnimation->retain();
    netAnimation->setDelayPerUnit(0.05f);
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (const std::string& name : names)
        if (cocos2d::SpriteFrame* frame = cache->getSpriteFrameOrPlaceholder(name))
            netAnimation->addSpriteFrame(frame);
    return netAnimation;
}

FISHBullet* FISHBulletLayer::addBullet(int level, int seat, float angle, const Vec2& start)
{
    FISHBullet* bullet = FISHBullet::create(level, seat, angle, start);
    if (bullet)
        addChild(bullet, 0, FISHBullet::kTag);
    return bullet;
}

bool FISHBulletLayer::hitBullet(FISHBullet* bullet)
{
    if (!bullet)
        return false;
    // The net needs the bullet's position, so it comes before the removal, which may free the
    // bullet; callers must not use the pointer afterwards.
    showNet(bullet->getPosition());
    bullet->removeFromParentAndCleanup(true);
    return true;
}

void FISHBulletLayer::showNet(const Vec2& position)
{
    // Every net plays the one animation the layer made for its first: the names are not formatted
    // nor the frames looked up again for each hit.
    cocos2d::Animation* animation = netAnimationOnce();
    const auto& frames = animation->getFrames();
    if (frames.empty())
        return;
    cocos2d::Sprite* net = cocos2d::Sprite::createWithSpriteFrame(frames.front()->getSpriteFrame());
    if (!net)
        return;
    net->setPosition(position);
    addChild(net);
    net->runAction(cocos2d::Sequence::create(cocos2d::Animate::create(animation), cocos2d::RemoveSelf::create(), nullptr));
}
