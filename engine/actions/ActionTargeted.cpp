/*
 * Plays an action on a fixed node while the wrapper itself runs on another. Start, update and stop
 * reach the inner action only while _innerRunning is set, so a wrapper lacking its node or action
 * does nothing.
 */
#include "actions/ActionTargeted.h"
#include "2d/Node.h"
#include "base/ccLog.h"

namespace cocos2d {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    auto* targeted = new TargetedAction();
    targeted->initWithTarget(target, action);
    targeted->autorelease();
    return targeted;
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action)
{
    if (!target || !action)
        log("TargetedAction: %s is null", target ? "the action" : "the target");
    if (target)
        target->retain();
    if (action)
        action->retain();
    _forcedTarget = target;
    _action = action;
    // The wrapper takes the inner action's length, so update can pass its t on unchanged.
    return initWithDuration(action ? action->getDuration() : 0.0f);
}

TargetedAction::~TargetedAction()
{
    if (_action)
        _action->release();
    if (_forcedTarget)
        _forcedTarget->release();
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _innerRunning = _action && _forcedTarget;
    if (_innerRunning)
        _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop()
{
    if (_innerRunning)
        _action->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void TargetedAction::update(float t)
{
    if (_innerRunning)
        _action->update(t);
}

TargetedAction* TargetedAction::clone() const
{
    return TargetedAction::create(_forcedTarget, _action ? _action->clone() : nullptr);
}

TargetedAction* TargetedAction::reverse() const
{
    // An inner action without a reverse, such as TintTo, gives null here; create then logs it and
    // builds a wrapper with duration 0.
    return TargetedAction::create(_forcedTarget, _action ? _action->reverse() : nullptr);
}

} // namespace cocos2d
