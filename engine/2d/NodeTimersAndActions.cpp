// What runs on a node: its timers and actions, handed to its scheduler and action manager.
#include "2d/Node.h"

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"

namespace cocos2d {

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    // A timer added while the node is not running is registered as paused, and resume() sets it
    // going.
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

// A repeat count of 0 means one firing once the delay has passed.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

// Function objects cannot be compared with each other, so the key is what isScheduled() and
// unschedule() use to find this callback again. Interval 0 means a call on every frame.
void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    _scheduler->schedule(callback, this, 0.0f, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    _scheduler->schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    _scheduler->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const { return _scheduler->isScheduled(selector, this); }

bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(key, this); }

void Node::unschedule(SEL_SCHEDULE selector) { _scheduler->unschedule(selector, this); }

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { _scheduler->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// Follows the same paused rule as schedule(): the update waits for resume() if the node is not
// running yet.
void Node::scheduleUpdateWithPriority(int priority) { _scheduler->scheduleUpdate(this, priority, !_running); }

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

// An empty default, so scheduleUpdate() has a visible effect just for classes that supply their
// own update().
void Node::update(float) {}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    // The action is handed back even when there is no manager to run it, so a non-null result does
    // not prove that it started.
    if (!action || !_actionManager)
        return action;
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    if (_actionManager)
        _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // Unlike the tag variants, this passes no target: the action pointer alone selects what is
    // removed.
    if (_actionManager && action)
        _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (_actionManager)
        _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    if (_actionManager)
        _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag)
{
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

ssize_t Node::getNumberOfRunningActions() const
{
    // Without an action manager the count is 0, in line with the other action methods, which then
    // do nothing.
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause()
{
    // Timers and actions are held by two separate objects, so both must be told. The scheduler is
    // used without a null check and must be set by then, whereas the action manager may be absent.
    _scheduler->pauseTarget(this);
    if (_actionManager)
        _actionManager->pauseTarget(this);
}

void Node::resume()
{
    _scheduler->resumeTarget(this);
    if (_actionManager)
        _actionManager->resumeTarget(this);
}

void Node::setUserObject(Ref* userObject)
{
    // Retaining first matters when the same object is set again: if this node held its last
    // reference, releasing first would destroy it before it was stored.
    CC_SAFE_RETAIN(userObject);
    CC_SAFE_RELEASE(_userObject);
    _userObject = userObject;
}

} // namespace cocos2d
