#pragma once
#include "actions/ActionInterval.h"
#include "math/Vec3.h"

namespace cocos2d {

// Turns the node from its angles at the start to a target angle (degrees, clockwise), the short
// way round, and ends exactly on the target. The 2D form drives the rotation (or, for different
// x and y angles, the two skew rotations); the 3D form drives the node's 3D rotation.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    static RotateTo* create(float duration, const Vec3& angle3D);
    bool initWithDuration(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, const Vec3& angle3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

protected:
    RotateTo() = default;

    bool _is3D = false;
    Vec3 _dstAngle;
    Vec3 _startAngle;
    Vec3 _diffAngle;
};

// Turns the node by a delta from its angles at the start (degrees, clockwise).
// In 2D, _startAngle holds the skew rotations (x, y) and _deltaAngle the deltas (x, y): when both
// are equal pairs the rotation is set, otherwise the two skew rotations. In 3D (_is3D) both hold
// the three angles of the node's 3D rotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    static RotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
    static RotateBy* create(float duration, const Vec3& deltaAngle3D);
    bool initWithDuration(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);
    bool initWithDuration(float duration, const Vec3& deltaAngle3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

    bool _is3D = false;
    Vec3 _deltaAngle;
    Vec3 _startAngle;
};

} // namespace cocos2d
