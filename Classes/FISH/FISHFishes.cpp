/*
 * Builds a fish sprite with its physics body, swims it along a randomly drawn path and ends its
 * life there. Creation loads the picture, adds the body, puts the fish at a random edge point and
 * starts the looping frames, but it does not start a path. choosePath does that, drawing a path
 * number from the kind and running the matching action sequence. Whichever path runs, its last
 * step is pathEnded, which hands the fish to the callback or removes it.
 */
#include "FISH/FISHFishes.h"

#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"
#include "FISH/FISHArt.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"
#include "FISH/FISHPathActions.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "physics/PhysicsBody.h"

#include <algorithm>

using cocos2d::Vec2;

FISHFishes* FISHFishes::create(int kind, int id)
{
    auto* fish = new FISHFishes();
    if (!fish->init(kind, id)) {
        delete fish;
        return nullptr;
    }
    fish->autorelease();
    return fish;
}

bool FISHFishes::init(int fishKind, int fishId)
{
    bool ready = false;
    if (fishKind == 0) {
        ready = initWithFile("fishing/tools/Clouds.png");
    } else {
        fishing::ensureFishFrames(fishKind);
        ready = initWithSpriteFrameName(fishing::firstFrameName(fishKind));
    }
    if (!ready)
        return false;
    id = fishId;
    kind = fishKind;
    fishing::anchorFishPicture(this, kind);
    setup();
    return true;
}

void FISHFishes::setup()
{
    initPhysicsBody();
    // This start matters for the waypoint path, which sets out from the current position; the
    // other paths set their own.
    setPosition(randomOffscreenPoint());
    startSwimAnimation();
}

void FISHFishes::initPhysicsBody()
{
    const auto& polygons = fishing::bodyPolygons(kind);
    cocos2d::PhysicsBody* made = nullptr;
    switch (fishing::bodyForm(kind)) {
    case fishing::BodyForm::Polygon:
        made = cocos2d::PhysicsBody::createPolygon(polygons.front().data(), static_cast<int>(polygons.front().size()));
        break;
    case fishing::BodyForm::Compound:
        made = cocos2d::PhysicsBody::create();
        for (const auto& polygon : polygons)
            made->addShape(cocos2d::PhysicsShapePolygon::create(polygon.data(), static_cast<int>(polygon.size())), true);
        break;
    case fishing::BodyForm::Box:
        made = cocos2d::PhysicsBody::createBox(getContentSize());
        break;
    }
    if (!made)
        return;
    // Fish and bullets each name the other's category in their contact test, which the engine
    // needs from both sides before it reports a touch.
    made->setCategoryBitmask(fishing::kFishCategory);
    made->setContactTestBitmask(fishing::kBulletCategory);
    made->setCollisionBitmask(0);
    setPhysicsBody(made);
    body = made;
}

void FISHFishes::startSwimAnimation()
{
    // The range test must come first because the tables are indexed by kind; a kind without swim
    // frames keeps its still picture.
    if (kind < 0 || kind >= fishing::kKindCount || fishing::FISH_FRAME_COUNT[kind] <= 0)
        return;
    auto* animation = cocos2d::Animation::create();
    animation->setDelayPerUnit(fishing::FISH_FRAME_DELAY[kind]);
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (const std::string& name : fishing::swimFrameNames(kind))
        if (cocos2d::SpriteFrame* frame = cache->getSpriteFrameOrPlaceholder(name))
            animation->addSpriteFrame(frame);
    runAction(cocos2d::RepeatForever::create(cocos2d::Animate::create(animation)));
}

float FISHFishes::angleBetween(const Vec2& from, const Vec2& to) { return fishing::headingBetween(from, to); }
Vec2 FISHFishes::randomEdgePoint(int side) { return fishing::edgePoint(side, fishing::windowSize()); }
Vec2 FISHFishes::randomOffscreenPoint() { return randomEdgePoint(cocos2d::random(1, 4)); }
Vec2 FISHFishes::randomCornerPoint(int corner) { return fishing::cornerPoint(corner, fishing::windowSize()); }
Vec2 FISHFishes::randomInnerPoint() { return fishing::innerPoint(fishing::windowSize()); }

// The random ranges are path numbers as runPath reads them, so renumbering the path constants
// changes what kinds 1 to 9 draw. Kinds 10 and 11 get the corner curve two times in three; other
// kinds, 0 included, always cross.
int FISHFishes::drawPath(int kind)
{
    if (kind >= 1 && kind <= 3)
        return cocos2d::random(1, 4);
    if (kind >= 4 && kind <= 9)
        return cocos2d::random(2, 4);
    if (kind == 10 || kind == 11)
        return cocos2d::random(0, 2) > 0 ? CORNER_CURVE_PATH : RANDOM_CURVE_PATH;
    return CROSSING_PATH;
}

void FISHFishes::choosePath() { runPath(drawPath(kind)); }

void FISHFishes::runPath(int path)
{
    switch (path) {
    case WAYPOINT_PATH: runWaypointPath(); break;
    case CORNER_CURVE_PATH: runCornerCurvePath(); break;
    case RANDOM_CURVE_PATH: runRandomCurvePath(); break;
    default: runCrossingPath(); break;
    }
}

cocos2d::FiniteTimeAction* FISHFishes::removalAction()
{
    return cocos2d::CallFunc::create([this] { pathEnded(); });
}

// With a callback set the fish does not remove itself; taking it off its parent is then up to the
// callback.
void FISHFishes::pathEnded()
{
    if (removalCallback)
        removalCallback(this);
    else
        removeFromParentAndCleanup(true);
}

void FISHFishes::runWaypointPath()
{
    constexpr float kSpeed = 60.0f;
    int legs = cocos2d::random(2, 4);
    cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
    // The legs are all planned before the fish moves, so the end of each is carried over in from;
    // getPosition would keep returning the start.
    Vec2 from = getPosition();
    for (int leg = 0; leg < legs; ++leg) {
        Vec2 to = leg == legs - 1 ? randomOffscreenPoint() : randomInnerPoint();
        float heading = angleBetween(from, to);
        // The first turn is immediate, while later ones take 0.2 seconds on the spot before the
        // move. At 60 points per second a leg of 300 points takes 5 seconds.
        if (leg == 0)
            setRotation(heading - 90.0f);
        else
            steps.pushBack(cocos2d::RotateTo::create(0.2f, heading - 90.0f));
        steps.pushBack(cocos2d::MoveTo::create(from.distance(to) / kSpeed, to));
        from = to;
    }
    steps.pushBack(removalAction());
    runAction(cocos2d::Sequence::create(steps));
}

void FISHFishes::runCrossingPath()
{
    // The time is drawn without regard to the distance, so a longer crossing is swum faster.
    float duration = cocos2d::random(25.0f, 33.0f);
    Vec2 start, end;
    switch (cocos2d::random(1, 8)) {
    case 1: start = randomEdgePoint(3); end = randomEdgePoint(4); break;
    case 2: start = randomEdgePoint(4); end = randomEdgePoint(3); break;
    case 3: start = randomEdgePoint(1); end = randomEdgePoint(2); break;
    case 4: start = randomEdgePoint(2); end = randomEdgePoint(1); break;
    case 5: start = randomCornerPoint(5); end = randomCornerPoint(8); break;
    case 6: start = randomCornerPoint(6); end = randomCornerPoint(7); break;
    case 7: start = randomCornerPoint(8); end = randomCornerPoint(5); break;
    default: start = randomCornerPoint(7); end = randomCornerPoint(6); break;
    }
    setPosition(start);
    setRotation(angleBetween(start, end) - 90.0f);
    runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(duration, end), removalAction(), nullptr));
}

void FISHFishes::runCornerCurvePath()
{
    float duration = cocos2d::random(13.0f, 18.0f);
    float w = fishing::windowSize().width;
    int corner = cocos2d::random(5, 8);
    Vec2 start = randomCornerPoint(corner);
    setPosition(start);
    static const int kOtherCorner[4] = {6, 5, 8, 7};
    Vec2 end = randomCornerPoint(kOtherCorner[corner - 5]);
    // The control points lie 300 beyond the outer of the two ends. With both ends at y 500, low is
    // 200, and a cubic Bezier passes its midpoint at 500 / 4 + 200 * 3 / 4 = 275, short of the
    // control points.
    float low = std::min(start.y, end.y) - 300.0f;
    float high = std::max(start.y, end.y) + 300.0f;
    cocos2d::ccBezierConfig config;
    config.endPosition = end;
    // Corners 5 and 7 draw the first control x from the lower half of the width and the second
    // from the upper half; 6 and 8 swap the halves because they run the other way between the same
    // corners.
    switch (corner) {
    case 5: {
        float x1 = cocos2d::random(0.0f, 0.5f * w);
        config.controlPoint_1 = Vec2(x1, low);
        config.controlPoint_2 = Vec2(cocos2d::random(0.5f * w, w), low);
        break;
    }
    case 6: {
        float x1 = cocos2d::random(0.5f * w, w);
        config.controlPoint_1 = Vec2(x1, low);
        config.controlPoint_2 = Vec2(cocos2d::random(0.0f, 0.5f * w), low);
        break;
    }
    case 7: {
        float x1 = cocos2d::random(0.0f, 0.5f * w);
        config.controlPoint_1 = Vec2(x1, high);
        config.controlPoint_2 = Vec2(cocos2d::random(0.5f * w, w), high);
        break;
    }
    default: {
        float x1 = cocos2d::random(0.5f * w, w);
        config.controlPoint_1 = Vec2(x1, high);
        config.controlPoint_2 = Vec2(cocos2d::random(0.0f, 0.5f * w), high);
        break;
    }
    }
    runAction(cocos2d::Sequence::create(RotateWithBZAction::create(duration, config), removalAction(), nullptr));
}

void FISHFishes::runRandomCurvePath()
{
    float duration = cocos2d::random(13.0f, 18.0f);
    Vec2 start = randomOffscreenPoint();
    setPosition(start);
    cocos2d::ccBezierConfig config;
    // Start and end are drawn independently, so both may fall on the same side; the two inner
    // points then bend the curve between them.
    config.endPosition = randomOffscreenPoint();
    config.controlPoint_1 = randomInnerPoint();
    config.controlPoint_2 = randomInnerPoint();
    runAction(cocos2d::Sequence::create(RotateWithBZAction::create(duration, config), removalAction(), nullptr));
}
