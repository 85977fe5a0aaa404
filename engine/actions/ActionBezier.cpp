/*
 * Moves a node along a cubic curve whose points are offsets from where it starts. BezierBy takes
 * them as given; BezierTo keeps absolute points in _toConfig and converts them into the offsets in
 * _config at each start, so the inherited update serves both.
 */
#include "actions/ActionBezier.h"
#include "2d/Node.h"
#include "actions/ActionMove.h"
#include "base/ccLog.h"

namespace cocos2d {

float detail::bezierAt(float a, float b, float c, float d, float t)
{
    // The four weights add up to 1, so t 0 gives a and t 1 gives d. Points 0, 0, 10, 10 at t 0.5
    // give 3.75 + 1.25 = 5.
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

// ---- BezierBy

BezierBy* BezierBy::create(float duration, const ccBezierConfig& config)
{
    auto* bezier = new BezierBy();
    bezier->initWithDuration(duration, config);
    bezier->autorelease();
    return bezier;
}

bool BezierBy::initWithDuration(float duration, const ccBezierConfig& config)
{
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _initialPosition = _startPosition = _previousPosition = target->getPosition();
    _endPosition = _initialPosition + _config.endPosition;
}

void BezierBy::update(float t)
{
    if (!_target)
        return;
    const Vec2 offset(detail::bezierAt(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t),
                      detail::bezierAt(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t));
    // The node's current position goes in together with the one set last time, so
    // _previousPosition must be updated after each move.
    const Vec2 position = detail::stackedPosition(_target->getPosition(), _startPosition, _previousPosition,
                                                  _initialPosition, _endPosition, offset, t);
    _target->setPosition(position);
    _previousPosition = position;
}

BezierBy* BezierBy::clone() const
{
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const
{
    // Back along the same curve: from the end through the second, then the first control point.
    ccBezierConfig back;
    // In x, control points 1 and 6 with end 10 turn into -4 and -9 with end -10, as offsets are
    // now taken from the old end.
    back.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    back.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    back.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, back);
}

// ---- BezierTo

BezierTo* BezierTo::create(float duration, const ccBezierConfig& config)
{
    auto* bezier = new BezierTo();
    bezier->initWithDuration(duration, config);
    bezier->autorelease();
    return bezier;
}

bool BezierTo::initWithDuration(float duration, const ccBezierConfig& config)
{
    _toConfig = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target)
{
    // The base start must run first, as it records _initialPosition. From x 5, an absolute end of
    // 20 becomes an offset of 15. _endPosition is set again below because the base worked it out
    // from the earlier _config.
    BezierBy::startWithTarget(target);
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _initialPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _initialPosition;
    _config.endPosition = _toConfig.endPosition - _initialPosition;
    _endPosition = _toConfig.endPosition;
}

BezierTo* BezierTo::clone() const
{
    // Copied from the absolute points, as _config is relative to this run's start.
    return BezierTo::create(_duration, _toConfig);
}

BezierTo* BezierTo::reverse() const
{
    log("BezierTo::reverse: a curve to a position has no reverse");
    return nullptr;
}

} // namespace cocos2d
