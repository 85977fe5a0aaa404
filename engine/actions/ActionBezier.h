#pragma once
#include "actions/ActionInterval.h"
#include "math/Vec2.h"

namespace cocos2d {

// A cubic curve from the node's start through two control points to an end point.
struct ccBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};
using BezierConfig = ccBezierConfig;

namespace detail {
// The cubic Bezier value at t for the four coefficients a (start) to d (end).
float bezierAt(float a, float b, float c, float d, float t);
} // namespace detail

// Moves along a cubic curve whose points are offsets from the start position. Adds up with other
// moves like MoveBy: _startPosition shifts by what others moved the node since _previousPosition.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const ccBezierConfig& config);
    bool initWithDuration(float duration, const ccBezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;

    ccBezierConfig _config; // offsets from the start position
    Vec2 _startPosition;
    Vec2 _previousPosition;
    Vec2 _endPosition;
    Vec2 _initialPosition;
};

// Moves along a cubic curve given in absolute points; when it starts, the points become offsets
// from the node's position (in _config), so the node ends exactly on the end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const ccBezierConfig& config);
    bool initWithDuration(float duration, const ccBezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

protected:
    BezierTo() = default;
    ccBezierConfig _toConfig; // absolute points
};

} // namespace cocos2d
