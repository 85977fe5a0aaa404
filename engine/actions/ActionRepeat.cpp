/*
 * Runs an inner action round after round, either a fixed number of times or without end. Repeat
 * turns its own progress into a count of finished rounds plus a local progress and drives the
 * inner action through update, while RepeatForever hands dt to the inner action's step and
 * restarts it whenever it is done. Both hold a reference to the inner action and release it in the
 * destructor. Repeat changes _run on every start and stop, which lets a running update notice that
 * the inner action has stopped or restarted it.
 */
#include "actions/ActionRepeat.h"
#include "base/ccLog.h"
#include <algorithm>
#include <cmath>

namespace cocos2d {

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        times = 0;
    }
    // Retaining the new action before releasing the old one keeps it alive when both are the same
    // object.
    if (action)
        action->retain();
    if (_inner)
        _inner->release();
    _inner = action;
    _times = times;
    const float length = action ? action->getDuration() : 0.0f;
    return initWithDuration(length * static_cast<float>(times));
}

Repeat::~Repeat()
{
    if (_inner)
        _inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++_run;
    _roundsDone = 0;
    if (_inner && _times > 0)
        _inner->startWithTarget(target);
}

void Repeat::stop()
{
    ++_run;
    // Only a round that is still open is stopped here; update has already stopped the ones it
    // counted.
    if (_inner && _target && _roundsDone < _times)
        _inner->stop();
    _roundsDone = _times;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target || !_inner)
        return;
    const unsigned run = _run;
    const float length = _inner->getDuration();
    const float now = t * _duration;
    // At the end, or when a round has no length, all rounds count as over. Otherwise, with a
    // length of 0.5, 4 times and t = 0.6, now is 1.2 and floor(2.4) gives 2. The minimum is taken
    // in double before the cast, so a huge quotient cannot overflow the unsigned count.
    unsigned int reached = _times; // rounds that are over by now
    if (t < 1.0f && length > 0.0f)
        reached = static_cast<unsigned int>(std::min<double>(_times, std::floor(now / length)));
    // A long frame may end several rounds at once; each still gets its final update, its stop and
    // a fresh start for the next.
    while (_roundsDone < reached) {
        _inner->update(1.0f);
        if (run != _run || !_target)
            return;
        _inner->stop();
        ++_roundsDone;
        if (_roundsDone < _times) {
            _inner->startWithTarget(_target);
            if (run != _run || !_target)
                return;
        }
    }
    if (_roundsDone < _times) {
        // In the example above, 2 finished rounds leave (1.2 - 1.0) / 0.5 = 0.4 for the third. The
        // length is not 0 here, because rounds without length were all finished by the loop.
        const float local = (now - static_cast<float>(_roundsDone) * length) / length;
        _inner->update(std::min(1.0f, std::max(0.0f, local)));
    }
}

Repeat* Repeat::clone() const
{
    return Repeat::create(_inner ? _inner->clone() : nullptr, _times);
}

Repeat* Repeat::reverse() const
{
    // Each round is reversed and the count stays. An inner action that returns null here yields a
    // Repeat with no rounds.
    return Repeat::create(_inner ? _inner->reverse() : nullptr, _times);
}

// ---- RepeatForever

namespace {
// Bounds the rounds one step may run when the frame is much longer than a round.
const int kMaxRoundsPerStep = 1000;
} // namespace

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* repeat = new RepeatForever();
    repeat->setInnerAction(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    if (_inner)
        _inner->release();
}

void RepeatForever::setInnerAction(ActionInterval* action)
{
    if (!action)
        log("RepeatForever: no action to repeat");
    if (action)
        action->retain();
    if (_inner)
        _inner->release();
    _inner = action;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner)
        _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_inner && _target)
        _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    if (!_target || !_inner)
        return;
    _inner->step(dt);
    for (int round = 0; round < kMaxRoundsPerStep && _target && _inner->isDone(); ++round) {
        // Taken before the restart, while the elapsed time still belongs to the finished round: a
        // round of 1.0 that reached 1.25 passes 0.25 on to the next.
        const float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0.0f)
            return; // an empty round runs once per step
        _inner->step(0.0f);
        if (!(over > 0.0f) || !_target)
            return;
        _inner->step(over);
    }
}

RepeatForever* RepeatForever::clone() const
{
    return RepeatForever::create(_inner ? _inner->clone() : nullptr);
}

RepeatForever* RepeatForever::reverse() const
{
    return RepeatForever::create(_inner ? _inner->reverse() : nullptr);
}

} // namespace cocos2d
