/*
 * Combines several actions into one: Sequence runs them one after another, Spawn side by side.
 * Both drop null entries, retain the rest and take their duration from the children, as the sum or
 * as the longest. Their update turns t back into seconds and gives each child its own local
 * progress; a child that reaches its end gets update(1) and then stop. Child calls may stop or
 * restart the parent, so _run changes on each start and stop, and a loop that finds it changed
 * gives up at once.
 */
#include "actions/ActionSequence.h"
#include <algorithm>

namespace cocos2d {

namespace {

void retainAll(const std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* action : actions)
        action->retain();
}

void releaseAll(std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* action : actions)
        action->release();
    actions.clear();
}

// The result only borrows the pointers; initWithList takes the references.
std::vector<FiniteTimeAction*> fromVector(const Vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* action : actions)
        if (action)
            out.push_back(action);
    return out;
}

// An action whose clone is null is left out of the result.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* action : actions)
        if (FiniteTimeAction* copy = action->clone())
            out.push_back(copy);
    return out;
}

} // namespace

// ---- Sequence

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    return createWithList(fromVector(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    return createWithList(detail::gatherActions(one, two));
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence();
    sequence->initWithList(actions);
    sequence->autorelease();
    return sequence;
}

bool Sequence::initWithList(const std::vector<FiniteTimeAction*>& actions)
{
    releaseAll(_actions);
    _starts.clear();
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        _actions.push_back(action);
        // A child starts where the lengths before it end: lengths of 1, 0 and 2 give the starts 0,
        // 1 and 1 and a total of 3.
        _starts.push_back(total);
        total += action->getDuration();
    }
    retainAll(_actions);
    return initWithDuration(total);
}

Sequence::~Sequence()
{
    releaseAll(_actions);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No child is started here. update starts each one when its turn comes, so a child that reads
    // the node's state at its start sees what the earlier ones left.
    _current = 0;
    _currentStarted = false;
    ++_run;
}

void Sequence::stop()
{
    ++_run;
    // At most one child is open at a time; update has already stopped the finished ones.
    if (_currentStarted && _current < _actions.size())
        _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!_target)
        return;
    const unsigned run = _run;
    const float now = t * _duration;
    // One step can pass through several children, so a long frame skips none and children without
    // length run in the same step as their neighbours.
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        const float start = _starts[_current];
        const float length = action->getDuration();
        if (!_currentStarted) {
            // At t >= 1 the start time is not checked, so a rounding error in now cannot keep the
            // last children from running.
            if (t < 1.0f && now < start)
                return;
            // Set before the child starts, so that a stop of this sequence from inside that start
            // also stops the child.
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        // A child without length, or any child at t >= 1, is finished at once. With the starts 0,
        // 1 and 1 from above and now = 2, the third child gets (2 - 1) / 2 = 0.5.
        float local = 1.0f;
        if (t < 1.0f && length > 0.0f)
            local = (now - start) / length;
        if (local < 1.0f) {
            action->update(std::max(0.0f, local));
            return;
        }
        action->update(1.0f);
        if (run != _run || !_target)
            return; // a callback stopped or restarted this sequence
        action->stop();
        ++_current;
        _currentStarted = false;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies = clones(_actions);
    return createWithList(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // The last child comes first, each one reversed. A child without a reverse, such as RotateTo,
    // is left out, which also shortens the total by its length.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it)
        if (FiniteTimeAction* back = (*it)->reverse())
            reversed.push_back(back);
    return createWithList(reversed);
}

// ---- Spawn

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    return createWithList(fromVector(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
{
    return createWithList(detail::gatherActions(one, two));
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn();
    spawn->initWithList(actions);
    spawn->autorelease();
    return spawn;
}

bool Spawn::initWithList(const std::vector<FiniteTimeAction*>& actions)
{
    releaseAll(_actions);
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        _actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    retainAll(_actions);
    // One flag per child, in the same order as _actions; update and stop index both with the same
    // i.
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn()
{
    releaseAll(_actions);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++_run;
    const unsigned run = _run;
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
        // The start of a child may stop or restart this spawn; the remaining children must then
        // not be started for the old run.
        if (run != _run)
            return;
    }
}

void Spawn::stop()
{
    ++_run;
    if (_target) {
        // Children that ended early were stopped by update, so only the unfinished ones are
        // stopped here.
        for (size_t i = 0; i < _actions.size(); ++i)
            if (!_finished[i])
                _actions[i]->stop();
    }
    // With all flags set, a second stop does not reach the children again.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!_target)
        return;
    const unsigned run = _run;
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        FiniteTimeAction* action = _actions[i];
        const float length = action->getDuration();
        float local = 1.0f;
        // Every child counts from the common start. With lengths of 1 and 3 and t = 0.5, now is
        // 1.5: the first child gets its final update and stop, the second gets 0.5.
        if (t < 1.0f && length > 0.0f)
            local = now / length;
        if (local < 1.0f) {
            action->update(std::max(0.0f, local));
        } else {
            action->update(1.0f);
            if (run != _run || !_target)
                return;
            action->stop();
            _finished[i] = true;
        }
        // This also covers the partial update and the child's stop, either of which may have ended
        // this run.
        if (run != _run || !_target)
            return;
    }
}

Spawn* Spawn::clone() const
{
    return createWithList(clones(_actions));
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // The reversed children again start together, so a child of 1 second beside one of 3 runs in
    // the first second of the reverse, not in the last.
    for (FiniteTimeAction* action : _actions)
        if (FiniteTimeAction* back = action->reverse())
            reversed.push_back(back);
    return createWithList(reversed);
}

} // namespace cocos2d
