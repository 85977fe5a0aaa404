/*
 * Turns a node to a given angle or by a given delta. Both actions keep their angles in a Vec3, and
 * _is3D, set by the chosen initWithDuration overload, decides whether currentAngle and applyAngle
 * treat it as the 3D rotation or as two skew rotations with z unused. startWithTarget reads the
 * node's angles once, and update then computes each angle from that start and t alone. Changes
 * that others make to the same angles during the run are therefore overwritten, not added.
 */
#include "actions/ActionRotate.h"
#include "2d/Node.h"
#include "base/ccLog.h"
#include <cmath>

namespace cocos2d {

namespace {

// The turn from `from` to `to` the short way round, in (-180, 180].
float shortTurn(float from, float to)
{
    // fmod keeps the sign of the difference and stays within (-360, 360), so a single correction
    // by 360 is enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it
    // is 340, which becomes -20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    // The comparison includes -180, so a half turn goes the positive way: from 0 to -180 the turn
    // is 180.
    if (turn <= -180.0f)
        turn += 360.0f;
    return turn;
}

Vec3 angleAt(const Vec3& start, const Vec3& delta, float t)
{
    return start + delta * t;
}

// The node's angles as a rotate action reads them: its 3D rotation, or its two skew rotations.
Vec3 currentAngle(const Node* target, bool is3D)
{
    if (is3D)
        return target->getRotation3D();
    return Vec3(target->getRotationSkewX(), target->getRotationSkewY(), 0.0f);
}

// Sets `angle` on the node: the 3D rotation, the plain rotation when both skews are to stay
// equal (`uniform`), else the two skew rotations.
void applyAngle(Node* target, bool is3D, bool uniform, const Vec3& angle)
{
    if (is3D) {
        target->setRotation3D(angle);
    } else if (uniform) {
        // With both skews equal, x stands for the pair and y is not read.
        target->setRotation(angle.x);
    } else {
        target->setRotationSkewX(angle.x);
        target->setRotationSkewY(angle.y);
    }
}

} // namespace

// ---- RotateTo

RotateTo* RotateTo::create(float duration, float angle)
{
    // Passing the angle twice makes an equal pair, which update applies as the plain rotation.
    return create(duration, angle, angle);
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY)
{
    auto* rotate = new RotateTo();
    rotate->initWithDuration(duration, angleX, angleY);
    rotate->autorelease();
    return rotate;
}

RotateTo* RotateTo::create(float duration, const Vec3& angle3D)
{
    auto* rotate = new RotateTo();
    rotate->initWithDuration(duration, angle3D);
    rotate->autorelease();
    return rotate;
}

bool RotateTo::initWithDuration(float duration, float angleX, float angleY)
{
    _is3D = false;
    _dstAngle = Vec3(angleX, angleY, 0.0f);
    return ActionInterval::initWithDuration(duration);
}

bool RotateTo::initWithDuration(float duration, const Vec3& angle3D)
{
    _is3D = true;
    _dstAngle = angle3D;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startAngle = currentAngle(target, _is3D);
    // Each axis takes its own short way, so x and y may turn in opposite directions.
    _diffAngle = Vec3(shortTurn(_startAngle.x, _dstAngle.x), shortTurn(_startAngle.y, _dstAngle.y),
                      shortTurn(_startAngle.z, _dstAngle.z));
}

void RotateTo::update(float t)
{
    if (!_target)
        return;
    // The end is the target itself, because start plus turn may lie a full turn away from it: from
    // 350 to 10 the sum would be 370. It also keeps rounding out of the final angle.
    const Vec3 angle = t >= 1.0f ? _dstAngle : angleAt(_startAngle, _diffAngle, t);
    applyAngle(_target, _is3D, _dstAngle.x == _dstAngle.y, angle);
}

RotateTo* RotateTo::clone() const
{
    // The overload is picked by mode, since the 2D form would drop z and drive the skews. The
    // start angles are not copied; the clone reads them when it starts.
    return _is3D ? RotateTo::create(_duration, _dstAngle) : RotateTo::create(_duration, _dstAngle.x, _dstAngle.y);
}

RotateTo* RotateTo::reverse() const
{
    // The angle to return to is known only once the action has started. The reverse methods of
    // Sequence and Spawn leave out children that return null.
    log("RotateTo::reverse: a turn to an angle has no reverse");
    return nullptr;
}

// ---- RotateBy

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    auto* rotate = new RotateBy();
    rotate->initWithDuration(duration, deltaAngle);
    rotate->autorelease();
    return rotate;
}

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY)
{
    auto* rotate = new RotateBy();
    rotate->initWithDuration(duration, deltaAngleX, deltaAngleY);
    rotate->autorelease();
    return rotate;
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D)
{
    auto* rotate = new RotateBy();
    rotate->initWithDuration(duration, deltaAngle3D);
    rotate->autorelease();
    return rotate;
}

bool RotateBy::initWithDuration(float duration, float deltaAngle)
{
    return initWithDuration(duration, deltaAngle, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY)
{
    _is3D = false;
    _deltaAngle = Vec3(deltaAngleX, deltaAngleY, 0.0f);
    return ActionInterval::initWithDuration(duration);
}

bool RotateBy::initWithDuration(float duration, const Vec3& deltaAngle3D)
{
    _is3D = true;
    _deltaAngle = deltaAngle3D;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startAngle = currentAngle(target, _is3D);
}

void RotateBy::update(float t)
{
    if (!_target)
        return;
    // The plain rotation fits only if x and y are equal at every t, which takes equal starts and
    // equal deltas. Skews of 10 and 30 turned by 90 each are set separately and keep their
    // difference of 20. The angle is not wrapped, so a delta of 720 makes two full turns.
    applyAngle(_target, _is3D, _startAngle.x == _startAngle.y && _deltaAngle.x == _deltaAngle.y,
               angleAt(_startAngle, _deltaAngle, t));
}

RotateBy* RotateBy::clone() const
{
    return _is3D ? RotateBy::create(_duration, _deltaAngle) : RotateBy::create(_duration, _deltaAngle.x, _deltaAngle.y);
}

RotateBy* RotateBy::reverse() const
{
    // Negating the deltas is enough, because the reverse starts from whatever angles the node has
    // by then.
    return _is3D ? RotateBy::create(_duration, -_deltaAngle)
                 : RotateBy::create(_duration, -_deltaAngle.x, -_deltaAngle.y);
}

} // namespace cocos2d
