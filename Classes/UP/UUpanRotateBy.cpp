/*
 * Turns a node by a given angle while slowing down, by replacing RotateBy's linear progress with a
 * quadratic curve.
 */
#include "UP/UUpanRotateBy.h"

#include "2d/Node.h"

using namespace cocos2d;

UUpanRotateBy* UUpanRotateBy::create(float duration, float deltaAngle)
{
    auto* rotate = new UUpanRotateBy();
    rotate->initWithDuration(duration, deltaAngle);
    rotate->autorelease();
    return rotate;
}

bool UUpanRotateBy::initWithDuration(float duration, float deltaAngle)
{
    if (!RotateBy::initWithDuration(duration, deltaAngle))
        return false;
    durationCopy = duration;
    return true;
}

void UUpanRotateBy::update(float t)
{
    if (!_target)
        return;
    // Half way through the time, a turn of 1080 has covered 1080 x (1 - 0.25) = 810; at t = 1 the
    // factor is exactly 1, so the turn ends on its full angle.
    float turned = _deltaAngle.x * (2 * t - t * t);
    if (_is3D) {
        _target->setRotation3D(Vec3(_startAngle.x + turned, _startAngle.y + turned, _startAngle.z + turned));
    } else if (_startAngle.x == _startAngle.y && _deltaAngle.x == _deltaAngle.y) {
        _target->setRotation(_startAngle.x + turned);
    } else {
        _target->setRotationSkewX(_startAngle.x + turned);
        _target->setRotationSkewY(_startAngle.y + turned);
    }
}
