#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/RecycledBlocks.h"

namespace cocos2d {

namespace {
// Frame times add up in float; this keeps "exactly one interval" from slipping a frame.
constexpr double kTimeEpsilon = 1e-6;
// Bounds the catch-up after a huge time step so a tiny interval cannot stall the frame.
constexpr long kMaxCallsPerFrame = 100000;
} // namespace

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

struct Scheduler::Timer {
    CC_RECYCLED_STORAGE

    // What a frame and the target's pause and removal read come first, the callback and key last.
    void* target = nullptr;
    Timer* nextOfTarget = nullptr;
    size_t slot = 0; // in _timers
    double interval = 0.0;
    double untilNext = 0.0; // time left until the next call is due
    double sinceLast = 0.0; // time since the previous call (or since scheduling)
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool forever = true;
    bool removed = false;
    bool paused = false;
    SEL_SCHEDULE selector = nullptr; // called on the target instead of the callback when set
    ccSchedulerFunc callback;
    std::string key;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    ccSchedulerFunc callback;
    int priority = 0;
    bool removed = false;
    bool paused = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    std::vector<Timer*> timers;
    timers.swap(_timers);
    _byTarget.clear();
    for (Timer* t : timers)
        delete t;
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const
{
    const TargetEntries* entries = target ? _byTarget.find(target) : nullptr;
    if (!entries)
        return nullptr;
    for (Timer* t = entries->timers; t; t = t->nextOfTarget)
        if (selector ? t->selector == selector : (!t->selector && t->key == key))
            return t;
    return nullptr;
}

Scheduler::TargetEntries& Scheduler::entriesFor(const void* target, bool paused)
{
    bool made = false;
    TargetEntries& entries = _byTarget.get(target, &made);
    if (made)
        entries.paused = paused;
    return entries;
}

void Scheduler::dropIfEmpty(const void* target)
{
    const TargetEntries* entries = _byTarget.find(target);
    if (entries && !entries->owns())
        _byTarget.erase(target);
}

void Scheduler::setPaused(TargetEntries& entries, bool paused)
{
    entries.paused = paused;
    for (Timer* t = entries.timers; t; t = t->nextOfTarget)
        t->paused = paused;
    if (entries.update)
        entries.update->paused = paused;
}

void Scheduler::compactTimers()
{
    if (_updating || _emptyTimerSlots * 2 <= _timers.size())
        return;
    size_t kept = 0;
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (!t)
            continue;
        if (kept != i) {
            _timers[kept] = t;
            t->slot = kept;
        }
        ++kept;
    }
    _timers.resize(kept);
    _emptyTimerSlots = 0;
}

void Scheduler::compactUpdates()
{
    if (_updating || _removedUpdates * 2 <= _updates.size())
        return;
    // Destroyed after the list is whole again: a callback's captures may reach the scheduler.
    std::vector<std::unique_ptr<UpdateEntry>> dropped;
    size_t kept = 0;
    for (auto& entry : _updates) {
        if (entry->removed)
            dropped.push_back(std::move(entry));
        else
            _updates[kept++] = std::move(entry);
    }
    _updates.resize(kept);
    _removedUpdates = 0;
}

void Scheduler::freeTimer(Timer* timer)
{
    _timers[timer->slot] = nullptr;
    ++_emptyTimerSlots;
    compactTimers();
    delete timer;
}

void Scheduler::discardTimer(Timer* timer)
{
    if (_updating)
        _doomed.push_back(timer);
    else
        freeTimer(timer);
}

void Scheduler::scheduleTimer(void* target, const std::string& key, SEL_SCHEDULE selector,
                              const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                              bool paused)
{
    if (Timer* existing = findTimer(target, key, selector)) {
        existing->interval = std::max(0.0f, interval);
        existing->untilNext = existing->interval - existing->sinceLast;
        return;
    }
    auto* timer = new Timer();
    timer->target = target;
    timer->key = key;
    timer->selector = selector;
    if (!selector)
        timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->untilNext = delay > 0.0f ? delay : timer->interval;
    timer->repeat = repeat;
    timer->forever = repeat == CC_REPEAT_FOREVER;
    timer->slot = _timers.size();
    _timers.push_back(timer);
    TargetEntries& entries = entriesFor(target, paused);
    timer->paused = entries.paused;
    Timer** link = &entries.timers;
    while (*link)
        link = &(*link)->nextOfTarget;
    *link = timer;
}

void Scheduler::removeTimer(Timer* timer)
{
    if (timer->removed)
        return;
    timer->removed = true;
    if (TargetEntries* entries = _byTarget.find(timer->target)) {
        Timer** link = &entries->timers;
        while (*link && *link != timer)
            link = &(*link)->nextOfTarget;
        if (*link)
            *link = timer->nextOfTarget;
        dropIfEmpty(timer->target);
    }
    timer->nextOfTarget = nullptr;
    discardTimer(timer);
}

void Scheduler::markUpdateRemoved(UpdateEntry* entry)
{
    if (entry->removed)
        return;
    entry->removed = true;
    ++_removedUpdates;
}

void Scheduler::removeUpdate(const void* target)
{
    TargetEntries* entries = _byTarget.find(target);
    if (!entries || !entries->update)
        return;
    markUpdateRemoved(entries->update);
    entries->update = nullptr;
    dropIfEmpty(target);
    compactUpdates();
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key)
{
    if (!target || !callback || key.empty()) {
        log("Assert failed: %s", "schedule needs a target, a callback and a key");
        return;
    }
    scheduleTimer(target, key, nullptr, callback, interval, repeat, delay, paused);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused)
{
    if (!target || !selector) {
        log("Assert failed: %s", "schedule needs a target and a selector");
        return;
    }
    scheduleTimer(target, std::string(), selector, nullptr, interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused)
{
    schedule(selector, target, interval, repeat, delay, paused);
}

void Scheduler::scheduleUpdateFunction(void* target, const ccSchedulerFunc& callback, int priority,
                                       bool paused)
{
    if (!target || !callback)
        return;
    TargetEntries& entries = entriesFor(target, paused);
    if (entries.update) {
        if (entries.update->priority == priority)
            return;
        // A new priority: the old entry goes, the target's paused flag stays.
        markUpdateRemoved(entries.update);
        entries.update = nullptr;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->callback = callback;
    entry->priority = priority;
    entry->paused = entries.paused;
    entries.update = entry.get();
    // The list stays sorted by priority (removed entries keep theirs): after the last of its equals.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(entry));
    compactUpdates();
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (Timer* t = findTimer(target, key, nullptr))
        removeTimer(t);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    if (!selector)
        return;
    if (Timer* t = findTimer(target, std::string(), selector))
        removeTimer(t);
}

void Scheduler::unscheduleUpdate(void* target)
{
    removeUpdate(target);
    dropIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    TargetEntries* entries = target ? _byTarget.find(target) : nullptr;
    if (!entries)
        return;
    Timer* timers = entries->timers;
    UpdateEntry* update = entries->update;
    _byTarget.erase(target);
    if (update) {
        markUpdateRemoved(update);
        compactUpdates();
    }
    for (Timer* t = timers; t;) {
        Timer* next = t->nextOfTarget;
        t->removed = true;
        t->nextOfTarget = nullptr;
        discardTimer(t);
        t = next;
    }
}

void Scheduler::unscheduleAll()
{
    _byTarget.clear();
    for (auto& u : _updates)
        markUpdateRemoved(u.get());
    if (_updating) {
        for (Timer* t : _timers) {
            if (t && !t->removed) {
                t->removed = true;
                _doomed.push_back(t);
            }
        }
        return;
    }
    std::vector<Timer*> timers;
    timers.swap(_timers);
    _emptyTimerSlots = 0;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    updates.swap(_updates);
    _removedUpdates = 0;
    for (Timer* t : timers)
        delete t;
}

void Scheduler::pauseTarget(void* target)
{
    if (target)
        setPaused(_byTarget.get(target), true);
}

void Scheduler::resumeTarget(void* target)
{
    TargetEntries* entries = target ? _byTarget.find(target) : nullptr;
    if (!entries)
        return;
    setPaused(*entries, false);
    dropIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target)
{
    const TargetEntries* entries = target ? _byTarget.find(target) : nullptr;
    return entries && entries->paused;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    return selector && findTimer(target, std::string(), selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    const TargetEntries* entries = target ? _byTarget.find(target) : nullptr;
    return entries && entries->update != nullptr;
}

void Scheduler::performFunctionInCocosThread(std::function<void()> function)
{
    if (!function)
        return;
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(function));
}

void Scheduler::removeAllFunctionsToBePerformedInCocosThread()
{
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.clear();
}

void Scheduler::fire(Timer& timer, float dt)
{
    // The timer outlives the call even when the callback unschedules it: update() frees it after.
    if (timer.selector)
        (static_cast<Ref*>(timer.target)->*timer.selector)(dt);
    else
        timer.callback(dt);
}

void Scheduler::tick(Timer* timer, float dt)
{
    timer->sinceLast += dt;
    timer->untilNext -= dt;
    if (timer->untilNext > kTimeEpsilon)
        return;

    long calls = 1;
    if (timer->interval > 0.0) {
        double overdue = -timer->untilNext + kTimeEpsilon;
        calls = 1 + static_cast<long>(std::floor(overdue / timer->interval));
        calls = std::min(calls, kMaxCallsPerFrame);
    }
    float callDt = calls == 1 ? static_cast<float>(timer->sinceLast) : static_cast<float>(timer->interval);
    for (long i = 0; i < calls; ++i) {
        if (timer->interval > 0.0)
            timer->untilNext += timer->interval;
        else
            timer->untilNext = 0.0;
        timer->sinceLast = 0.0;
        ++timer->timesExecuted;
        if (!timer->forever && timer->timesExecuted > timer->repeat) {
            // Its last call: off before it runs, so the callback may schedule the key anew.
            removeTimer(timer);
            fire(*timer, callDt);
            return;
        }
        fire(*timer, callDt);
        if (timer->removed || timer->paused)
            return;
    }
    if (timer->untilNext < -kTimeEpsilon)
        timer->untilNext = 0.0; // catch-up was bounded; do not carry an impossible backlog
}

void Scheduler::update(float dt)
{
    retain();
    ++_updating;
    dt *= _timeScale;

    // Entries added by the callbacks wait for the next frame; removed ones stay allocated until
    // the end of this one.
    std::vector<UpdateEntry*> updates;
    updates.reserve(_updates.size());
    for (const auto& entry : _updates)
        updates.push_back(entry.get());
    for (UpdateEntry* entry : updates) {
        if (entry->removed || entry->paused)
            continue;
        entry->callback(dt);
    }

    // Timers added meanwhile are appended and wait for the next frame; slots are not moved while
    // this runs.
    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = _timers[i];
        if (!timer || timer->removed || timer->paused)
            continue;
        tick(timer, dt);
    }

    if (--_updating == 0) {
        std::vector<Timer*> doomed;
        doomed.swap(_doomed);
        for (Timer* t : doomed)
            freeTimer(t);
        compactUpdates();
    }

    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_functionsMutex);
        functions.swap(_functions);
    }
    for (auto& f : functions)
        f();

    release();
}

} // namespace cocos2d
