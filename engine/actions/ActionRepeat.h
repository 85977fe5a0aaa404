#pragma once
#include "actions/ActionInterval.h"

namespace cocos2d {

// Runs an action a number of times in a row; each round starts the action afresh.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* _inner = nullptr; // retained
    unsigned int _times = 0;
    unsigned int _roundsDone = 0;
    unsigned _run = 0;
};

// Runs an interval action again and again until it is stopped (for example by the node's cleanup).
// Time left over at the end of a round carries into the next one, so the rhythm stays exact.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return _inner; }
    void setInnerAction(ActionInterval* action);

    // Never done, unless there is nothing to repeat.
    bool isDone() const override { return _inner == nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr; // retained
};

} // namespace cocos2d
