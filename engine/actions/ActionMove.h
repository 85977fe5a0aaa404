#pragma once
#include "actions/ActionInterval.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

// Moves the node by a delta. Moves of several actions on one node add up: each step first takes
// over what others moved the node since this action's last step (_startPosition shifts by the
// node's position less _previousPosition), then sets _startPosition + delta * t. Without such
// outside moves the node ends exactly on start + delta.
// The positions are 2D; the 3D forms take x and y and ignore z.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec3& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

    Vec2 _positionDelta;
    Vec2 _startPosition;    // shifted by outside moves
    Vec2 _previousPosition; // where this action put the node last
    Vec2 _endPosition;      // the exact end when nothing else moved the node
    Vec2 _initialPosition;  // the position when the action started
};

// Moves the node to an absolute position, starting from where it is when the move begins.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool initWithDuration(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec3& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

protected:
    MoveTo() = default;
    Vec2 _targetPosition;
};

// Moves the node by a delta along `jumps` parabolic hops of the given height. Adds up with other
// moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    Vec2 _endPosition;
    Vec2 _initialPosition;
};

// Jumps to an absolute position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

protected:
    JumpTo() = default;
    Vec2 _targetPosition;
};

namespace detail {
// The position an additive move puts its node at: `start` is first shifted by what others moved
// the node since `previous`; at the end (t >= 1) the exact end is used when nothing else moved it.
Vec2 stackedPosition(const Vec2& current, Vec2& start, const Vec2& previous, const Vec2& initial,
                     const Vec2& end, const Vec2& offset, float t);
} // namespace detail

} // namespace cocos2d
