/*
 * Moves and jumps share one scheme: startWithTarget records where the node stands, and each update
 * works out an offset for t, lets stackedPosition add what others moved the node meanwhile, then
 * writes the position and remembers it. The By classes take a relative delta. The To classes store
 * an absolute point and turn it into a delta at the start, then use the inherited update
 * unchanged.
 */
#include "actions/ActionMove.h"
#include "2d/Node.h"
#include "base/ccLog.h"
#include <cmath>

namespace cocos2d {

// Changes start in place, so the caller's start carries the outside shifts on to later updates.
// Take a move by (100, 0) from (0, 0) that last wrote (40, 0), while another action raised the
// node to (40, 10). Start becomes (0, 10), and t = 0.5 gives (50, 10). At t = 1 the shift (0, 10)
// is added to the end, giving (100, 10).
Vec2 detail::stackedPosition(const Vec2& current, Vec2& start, const Vec2& previous, const Vec2& initial,
                             const Vec2& end, const Vec2& offset, float t)
{
    start += current - previous;
    if (t >= 1.0f)
        return end + (start - initial); // exactly `end` unless another action moved the node
    return start + offset;
}

// ---- MoveBy

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* move = new MoveBy();
    move->initWithDuration(duration, delta);
    move->autorelease();
    return move;
}

MoveBy* MoveBy::create(float duration, const Vec3& delta)
{
    // The z part is dropped; these moves change x and y only.
    return create(duration, Vec2(delta.x, delta.y));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta)
{
    _positionDelta = delta;
    return ActionInterval::initWithDuration(duration);
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta)
{
    return initWithDuration(duration, Vec2(delta.x, delta.y));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // All three start equal, so the first update sees no outside shift. Afterwards
    // _initialPosition stays fixed, while the other two change with each update.
    _initialPosition = _startPosition = _previousPosition = target->getPosition();
    _endPosition = _initialPosition + _positionDelta;
}

void MoveBy::update(float t)
{
    if (!_target)
        return;
    const Vec2 position = detail::stackedPosition(_target->getPosition(), _startPosition, _previousPosition,
                                                  _initialPosition, _endPosition, _positionDelta * t, t);
    _target->setPosition(position);
    // Must match what was just written: the next update takes any difference from it as movement
    // by others, so a stale value would count this action's own step twice.
    _previousPosition = position;
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(_duration, _positionDelta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(_duration, -_positionDelta);
}

// ---- MoveTo

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* move = new MoveTo();
    move->initWithDuration(duration, position);
    move->autorelease();
    return move;
}

MoveTo* MoveTo::create(float duration, const Vec3& position)
{
    return create(duration, Vec2(position.x, position.y));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    _targetPosition = position;
    return ActionInterval::initWithDuration(duration);
}

bool MoveTo::initWithDuration(float duration, const Vec3& position)
{
    return initWithDuration(duration, Vec2(position.x, position.y));
}

void MoveTo::startWithTarget(Node* target)
{
    // Has to come first, as it records the _initialPosition that the delta is measured from. It
    // also sets an end from the old delta, which is replaced below.
    MoveBy::startWithTarget(target);
    _positionDelta = _targetPosition - _initialPosition;
    _endPosition = _targetPosition;
}

MoveTo* MoveTo::clone() const
{
    // Copies the absolute point, since _positionDelta depends on where the last run started.
    return MoveTo::create(_duration, _targetPosition);
}

MoveTo* MoveTo::reverse() const
{
    log("MoveTo::reverse: a move to a position has no reverse");
    // Callers have to check for null before they use the result.
    return nullptr;
}

// ---- JumpBy

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* jump = new JumpBy();
    jump->initWithDuration(duration, delta, height, jumps);
    jump->autorelease();
    return jump;
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps)
{
    _delta = delta;
    _height = height;
    // With 0 jumps hop stays 0, and the path is a straight line.
    _jumps = jumps > 0 ? jumps : 0;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _initialPosition = _startPosition = _previousPosition = target->getPosition();
    _endPosition = _initialPosition + _delta;
}

void JumpBy::update(float t)
{
    if (!_target)
        return;
    // The part of the current jump already done, from 0 up to 1. With 2 jumps and height 50, t =
    // 0.25 gives hop 0.5 and the full 50, as 4 * 0.5 * 0.5 is 1; t = 0.5 gives hop 0, back on the
    // line.
    const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    const Vec2 offset(_delta.x * t, _delta.y * t + _height * 4.0f * hop * (1.0f - hop));
    const Vec2 position = detail::stackedPosition(_target->getPosition(), _startPosition, _previousPosition,
                                                  _initialPosition, _endPosition, offset, t);
    _target->setPosition(position);
    _previousPosition = position;
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    // Only the delta is negated; the height keeps its sign, so the way back arcs to the same side.
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

// ---- JumpTo

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* jump = new JumpTo();
    jump->initWithDuration(duration, position, height, jumps);
    jump->autorelease();
    return jump;
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    _targetPosition = position;
    // The zero delta only fills the place until startWithTarget knows the start position.
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Worked out anew on each start, so the same jump can run again from another place and still
    // land on the point.
    _delta = _targetPosition - _initialPosition;
    _endPosition = _targetPosition;
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(_duration, _targetPosition, _height, _jumps);
}

JumpTo* JumpTo::reverse() const
{
    log("JumpTo::reverse: a jump to a position has no reverse");
    return nullptr;
}

} // namespace cocos2d
