/*
 * Gives actions their defaults: copying and reversing log a line and yield null, stepping and
 * updating do nothing, and starting records the target.
 */
#include "actions/Action.h"
#include "base/ccLog.h"

namespace cocos2d {

Action* Action::clone() const
{
    log("Action::clone: this action cannot be copied");
    return nullptr;
}

Action* Action::reverse() const
{
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
}

void Action::stop()
{
    // The original target is left as it was, so it can still be read after the stop.
    _target = nullptr;
}

void Action::step(float)
{
}

void Action::update(float)
{
}

FiniteTimeAction* FiniteTimeAction::clone() const
{
    log("FiniteTimeAction::clone: this action cannot be copied");
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    log("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

} // namespace cocos2d
