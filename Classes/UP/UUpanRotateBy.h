#pragma once
// The number ring's turn: a rotation that starts at twice its mean speed and slows evenly to a
// stop (the turned angle is delta x (2t - t^2)).  Its clone and reverse are plain RotateBy.
#include "actions/ActionRotate.h"

class UUpanRotateBy : public cocos2d::RotateBy {
public:
    static UUpanRotateBy* create(float duration, float deltaAngle);
    using cocos2d::RotateBy::initWithDuration;
    bool initWithDuration(float duration, float deltaAngle);
    void update(float t) override;

protected:
    UUpanRotateBy() = default;
    float durationCopy = 0;
};
