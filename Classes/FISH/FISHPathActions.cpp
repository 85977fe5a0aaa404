/*
 * Moves nodes along a Bezier curve or around a circle and turns them as they go. The action
 * manager calls update with t running from 0 to 1, and each call places the node for that moment.
 * The Bezier action adds to other movement of the node, while the circle sets an absolute position
 * and overrides it.
 */
#include "FISH/FISHPathActions.h"

#include "2d/Node.h"
#include "FISH/FISHGeometry.h"

#include <cmath>

RotateWithBZAction* RotateWithBZAction::create(float duration, const cocos2d::ccBezierConfig& config)
{
    auto* action = new RotateWithBZAction();
    if (!action->initWithDuration(duration, config)) {
        delete action;
        return nullptr;
    }
    // The caller gets an autoreleased action and must run or retain it to keep it.
    action->autorelease();
    return action;
}

bool RotateWithBZAction::initWithDuration(float duration, const cocos2d::ccBezierConfig& config)
{
    return BezierTo::initWithDuration(duration, config);
}

void RotateWithBZAction::update(float t)
{
    if (!_target)
        return;
    float x = cocos2d::detail::bezierAt(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
    float y = cocos2d::detail::bezierAt(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
    cocos2d::Vec2 current = _target->getPosition();
    // If something else pushed the node 5 to the right since the last update, the whole curve
    // shifts by 5 instead of pulling it back.
    _startPosition += current - _previousPosition; // other moves of the node add up
    cocos2d::Vec2 next = _startPosition + cocos2d::Vec2(x, y);
    _target->setPosition(next);
    // Headings count from straight up, but the picture faces right at rotation 0, so moving right
    // gives 90 - 90 = 0.
    _target->setRotation(fishing::headingBetween(current, next) - 90.0f);
    _previousPosition = next;
}

whirlpoolAction* whirlpoolAction::create(float duration, float turns, const cocos2d::Vec2& centre, float radius,
                                         float startAngle, bool face, float radiusSpeed)
{
    auto* action = new whirlpoolAction();
    if (!action->initWithDuration(duration, turns, centre, radius, startAngle, face, radiusSpeed)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool whirlpoolAction::initWithDuration(float duration, float turnCount, const cocos2d::Vec2& circleCentre,
                                       float startRadius, float angle, bool faceOut, float growth)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    radiusSpeed = growth;
    face = faceOut;
    centre = circleCentre;
    // The whole sweep in radians: 2 turns give about 12.57. It uses the fractional turn count,
    // while turns keeps only the whole part.
    sweep = static_cast<float>(360.0 * static_cast<double>(turnCount) * 3.1415926 / 180.0);
    turns = static_cast<int>(turnCount);
    radius = startRadius;
    startAngle = angle;
    return true;
}

void whirlpoolAction::update(float t)
{
    if (!_target)
        return;
    // The growth is spread over the whole action, not per second: radius 100 with growth 50 is 125
    // at half time. Zero or negative growth keeps the circle constant.
    float r = radiusSpeed > 0.0f ? radius + radiusSpeed * t : radius;
    // The start angle is in radians. Angle 0 is straight above the centre, and positive turns run
    // clockwise.
    double a = static_cast<double>(sweep) * t + startAngle;
    cocos2d::Vec2 p(centre.x + r * static_cast<float>(std::sin(a)), centre.y + r * static_cast<float>(std::cos(a)));
    _target->setPosition(p);
    // Without facing the node only moves.
    if (face)
        _target->setRotation(fishing::headingBetween(centre, p));
}
