#pragma once
#include "base/Ref.h"

namespace cocos2d {

class Node;

// Anything that can hand out an independent copy of itself.
class Clonable {
public:
    virtual ~Clonable() = default;
    virtual Clonable* clone() const = 0;
};

// Something that changes a node over time. The ActionManager owns running actions: it calls
// startWithTarget when the action is run, then step(dt) every frame until isDone, then stop.
class Action : public Ref, public Clonable {
public:
    static const int INVALID_TAG = -1;

    // A fresh, autoreleased copy that has not been started; null (with a log line) for actions
    // that cannot be copied.
    Action* clone() const override;
    // The opposite action (autoreleased), or null (with a log line) when there is none.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    // Records the start state of the target; called when the action begins to run.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the action forgets its target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the state at t, the elapsed fraction from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Neither pointer is retained: the ActionManager keeps the target alive while the action runs.
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

} // namespace cocos2d
