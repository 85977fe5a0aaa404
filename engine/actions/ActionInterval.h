#pragma once
#include "actions/Action.h"

namespace cocos2d {

// An action that runs over a duration. Each step advances the elapsed time and calls update(t)
// with t = elapsed / duration, clamped to [0, 1]: the first step calls update(0), the last one
// update(1). An action of duration 0 calls update(1) on its first step and is then done.
// Games derive from it and override update (and startWithTarget when they record a start state).
class ActionInterval : public FiniteTimeAction {
public:
    // A negative or invalid duration counts as 0.
    bool initWithDuration(float duration);

    float getElapsed() const { return _elapsed; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace cocos2d
