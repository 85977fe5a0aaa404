#pragma once
#include "actions/ActionInterval.h"

namespace cocos2d {

// Scales the node from its scale at the start to a target scale; ends exactly on the target.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    ScaleTo() = default;

    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

// Multiplies the node's scale at the start by a factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
    float _factorX = 1.0f;
    float _factorY = 1.0f;
};

} // namespace cocos2d
