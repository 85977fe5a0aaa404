#pragma once
#include "actions/ActionInterval.h"
#include "math/Vec3.h"

namespace cocos2d {

// Turns the node about its vertical axis, as if a camera circled it: the node's 3D rotation
// about y runs from angleZ to angleZ + deltaAngleZ and about x from angleX to angleX + deltaAngleX
// (degrees), the z rotation is kept. Drawn flat, a y rotation shows as a horizontal squash by
// |cos|, so 0 -> 90 turns a card edge-on and 270 -> 360 turns its other face in.
// The radius values are kept for clone only: the distance of the camera does not change a flip.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

protected:
    OrbitCamera() = default;

    float _radius = 0.0f, _deltaRadius = 0.0f;
    float _angleZ = 0.0f, _deltaAngleZ = 0.0f;
    float _angleX = 0.0f, _deltaAngleX = 0.0f;
    Vec3 _startRotation;
};

} // namespace cocos2d
