/*
 * Moves a node's 3D rotation in a straight line from given start angles to given end angles about
 * y and x. The start angles come from the parameters, not from the node: startWithTarget reads the
 * node's rotation, but update takes only z from it, so x and y jump to the given values on the
 * first update.
 */
#include "actions/ActionOrbitCamera.h"
#include "2d/Node.h"

namespace cocos2d {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    auto* orbit = new OrbitCamera();
    orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    orbit->autorelease();
    return orbit;
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX)
{
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return ActionInterval::initWithDuration(duration);
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _startRotation = target->getRotation3D();
}

void OrbitCamera::update(float t)
{
    if (!_target)
        return;
    // From t = 1 on the full delta is used, so a larger t cannot overshoot: 270 with a delta of 90
    // ends on 360.
    const float y = t >= 1.0f ? _angleZ + _deltaAngleZ : _angleZ + _deltaAngleZ * t;
    const float x = t >= 1.0f ? _angleX + _deltaAngleX : _angleX + _deltaAngleX * t;
    _target->setRotation3D(Vec3(x, y, _startRotation.z));
}

OrbitCamera* OrbitCamera::clone() const
{
    return OrbitCamera::create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Begins at the forward end and negates the deltas: 0 by 90 becomes 90 by -90.
    return OrbitCamera::create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ,
                               -_deltaAngleZ, _angleX + _deltaAngleX, -_deltaAngleX);
}

} // namespace cocos2d
