/*
 * Keeps the clock for timed actions: startWithTarget resets it, step advances it and hands the
 * clamped progress to update, and isDone compares it with the duration. Derived classes supply
 * update and their own clone and reverse, since the ones here log and return null.
 */
#include "actions/ActionInterval.h"
#include "base/ccLog.h"
#include <algorithm>
#include <cmath>

namespace cocos2d {

bool ActionInterval::initWithDuration(float duration)
{
    // An infinite duration would hold t at 0 for ever, so it becomes 0 too.
    _duration = (std::isfinite(duration) && duration > 0.0f) ? duration : 0.0f;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    // Without the first-tick test, an action of duration 0 would be done before it had applied
    // anything.
    return !_firstTick && _elapsed >= _duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt)
{
    if (_firstTick) {
        // The first dt is dropped so that the motion begins at its start state. With duration 1
        // and dt 0.5, the steps give t = 0, 0.5 and 1.
        _firstTick = false;
        _elapsed = 0.0f;
    } else if (dt > 0.0f) { // a negative or NaN frame time does not move the clock
        _elapsed += dt;
    }
    // Stays 1 for duration 0, which also avoids dividing by zero.
    float t = 1.0f;
    if (_duration > 0.0f)
        t = std::min(1.0f, std::max(0.0f, _elapsed / _duration));
    update(t);
}

ActionInterval* ActionInterval::clone() const
{
    log("ActionInterval::clone: this action cannot be copied");
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const
{
    log("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void DelayTime::update(float)
{
}

DelayTime* DelayTime::clone() const
{
    return DelayTime::create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return DelayTime::create(_duration);
}

} // namespace cocos2d
