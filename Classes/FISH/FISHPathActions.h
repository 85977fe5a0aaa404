#pragma once
// The two motions of the fish paths: a Bezier curve that turns the fish along its way, and a
// circle around a centre that turns the fish outwards.
#include "actions/ActionBezier.h"
#include "actions/ActionInterval.h"
#include "math/Vec2.h"

// A Bezier move (absolute points, as the engine's BezierTo) that also turns the node along its way
// (heading less 90).  Its clone is the engine's plain Bezier action.
class RotateWithBZAction : public cocos2d::BezierTo {
public:
    static RotateWithBZAction* create(float duration, const cocos2d::ccBezierConfig& config);
    bool initWithDuration(float duration, const cocos2d::ccBezierConfig& config);
    void update(float t) override;
};

// A circle of `turns` turns around `centre`, from `startAngle` (radians, clockwise from up), the
// radius growing by `radiusSpeed` over the action when that is above 0; with `face` the node points
// away from the centre.
class whirlpoolAction : public cocos2d::ActionInterval {
public:
    static whirlpoolAction* create(float duration, float turns, const cocos2d::Vec2& centre, float radius,
                                   float startAngle, bool face, float radiusSpeed);
    bool initWithDuration(float duration, float turns, const cocos2d::Vec2& centre, float radius,
                          float startAngle, bool face, float radiusSpeed);
    void update(float t) override;

    float getSweep() const { return sweep; }

private:
    float radiusSpeed = 0.0f;
    bool face = true;
    cocos2d::Vec2 centre;
    float sweep = 0.0f;
    int turns = 0;
    float radius = 0.0f;
    float startAngle = 0.0f;
};
