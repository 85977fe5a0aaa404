#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "base/RecycledBlocks.h"

namespace cocos2d {

namespace {
// Frame times add up in float; this keeps "exactly one interval" from slipping a frame.
constexpr double kTimeEpsilon = 1e-6;
// Bounds the catch-up after a huge time step so a tiny interval cannot stall the frame.
constexpr long kMaxCallsPerFrame = 100000;
// Bumped by every message handed to a peer; a timer's call that changed it has sent.
unsigned long g_messagesSent = 0;

// How many calls a timer owes once `overdue` seconds past its due time, computed in double and
// bounded before any conversion, so no interval (1e-30 s, a non-number) can overflow it.
long callsOwed(double overdue, double interval)
{
    const double periods = std::floor(overdue / interval);
    if (!(periods >= 0.0))
        return 1;
    if (periods >= static_cast<double>(kMaxCallsPerFrame - 1))
        return kMaxCallsPerFrame;
    return 1 + static_cast<long>(periods);
}
} // namespace

void Scheduler::noteMessageSent() { ++g_messagesSent; }

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

struct SchedulerTimer {
    CC_RECYCLED_STORAGE

    // What a frame and the target's pause and removal read come first, the callback and key last.
    void* target = nullptr;
    SchedulerTargetEntries* owner = nullptr;
    SchedulerTimer* nextOfTarget = nullptr;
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

struct SchedulerUpdateEntry {
    void* target = nullptr;
    ccSchedulerFunc callback;
    int priority = 0;
    bool removed = false;
    bool paused = false;
};

Scheduler::Target::Target(Ref* ref) : _pointer(ref), _node(dynamic_cast<Node*>(ref)) {}

Scheduler::Target::Target(Node* node) : _pointer(static_cast<Ref*>(node)), _node(node) {}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    std::vector<Timer*> timers;
    timers.swap(_timers);
    _byTarget.clear();
    for (Timer* t : timers)
        delete t;
}

Scheduler::TargetEntries* Scheduler::nodeEntries(const Target& target)
{
    Node* node = target.node();
    if (!node || node->_scheduler != this)
        return nullptr;
    TargetEntries& entries = node->_schedulerEntries;
    if (entries.epoch != _epoch) {
        entries = TargetEntries();
        entries.epoch = _epoch;
        entries.inNode = true;
    }
    return &entries;
}

Scheduler::TargetEntries* Scheduler::find(const Target& target)
{
    if (TargetEntries* own = nodeEntries(target))
        return own->present ? own : nullptr;
    if (!target.pointer())
        return nullptr;
    std::unique_ptr<TargetEntries>* entries = _byTarget.find(target.pointer());
    return entries ? entries->get() : nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const Target& target, const std::string& key, SEL_SCHEDULE selector) const
{
    const TargetEntries* entries = find(target);
    if (!entries)
        return nullptr;
    for (Timer* t = entries->timers; t; t = t->nextOfTarget)
        if (selector ? t->selector == selector : (!t->selector && t->key == key))
            return t;
    return nullptr;
}

Scheduler::TargetEntries& Scheduler::entriesFor(const Target& target, bool paused)
{
    if (TargetEntries* own = nodeEntries(target)) {
        if (!own->present) {
            own->present = true;
            own->paused = paused;
        }
        return *own;
    }
    bool made = false;
    std::unique_ptr<TargetEntries>& entries = _byTarget.get(target.pointer(), &made);
    if (made) {
        entries = std::make_unique<TargetEntries>();
        entries->paused = paused;
    }
    return *entries;
}

void Scheduler::forget(TargetEntries& entries, const void* pointer)
{
    if (entries.inNode) {
        const unsigned int epoch = entries.epoch;
        entries = TargetEntries();
        entries.epoch = epoch;
        entries.inNode = true;
    } else {
        _byTarget.erase(pointer); // frees the entries
    }
}

void Scheduler::dropIfEmpty(TargetEntries& entries, const void* pointer)
{
    if (!entries.owns())
        forget(entries, pointer);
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

void Scheduler::scheduleTimer(const Target& target, const std::string& key, SEL_SCHEDULE selector,
                              const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                              bool paused)
{
    if (Timer* existing = findTimer(target, key, selector)) {
        existing->interval = std::max(0.0f, interval);
        existing->untilNext = existing->interval - existing->sinceLast;
        return;
    }
    auto* timer = new Timer();
    timer->target = target.pointer();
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
    timer->owner = &entries;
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
    TargetEntries& entries = *timer->owner;
    Timer** link = &entries.timers;
    while (*link && *link != timer)
        link = &(*link)->nextOfTarget;
    if (*link)
        *link = timer->nextOfTarget;
    timer->nextOfTarget = nullptr;
    timer->owner = nullptr;
    dropIfEmpty(entries, timer->target);
    discardTimer(timer);
}

void Scheduler::markUpdateRemoved(UpdateEntry* entry)
{
    if (entry->removed)
        return;
    entry->removed = true;
    ++_removedUpdates;
}

void Scheduler::removeUpdate(const Target& target)
{
    TargetEntries* entries = find(target);
    if (!entries || !entries->update)
        return;
    markUpdateRemoved(entries->update);
    entries->update = nullptr;
    dropIfEmpty(*entries, target.pointer());
    compactUpdates();
}

void Scheduler::schedule(const ccSchedulerFunc& callback, Target target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key)
{
    if (!target.pointer() || !callback || key.empty()) {
        log("Assert failed: %s", "schedule needs a target, a callback and a key");
        return;
    }
    scheduleTimer(target, key, nullptr, callback, interval, repeat, delay, paused);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, Target target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Target target, float interval, unsigned int repeat,
                         float delay, bool paused)
{
    if (!target.pointer() || !selector) {
        log("Assert failed: %s", "schedule needs a target and a selector");
        return;
    }
    scheduleTimer(target, std::string(), selector, nullptr, interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Target target, float interval, bool paused)
{
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Target target, float interval, bool paused)
{
    schedule(selector, target, interval, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Target target, float interval, unsigned int repeat,
                                 float delay, bool paused)
{
    schedule(selector, target, interval, repeat, delay, paused);
}

void Scheduler::scheduleUpdateFunction(Target target, const ccSchedulerFunc& callback, int priority,
                                       bool paused)
{
    if (!target.pointer() || !callback)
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
    entry->target = target.pointer();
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

void Scheduler::unschedule(const std::string& key, Target target)
{
    if (Timer* t = findTimer(target, key, nullptr))
        removeTimer(t);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Target target)
{
    if (!selector)
        return;
    if (Timer* t = findTimer(target, std::string(), selector))
        removeTimer(t);
}

void Scheduler::unscheduleUpdate(Target target)
{
    removeUpdate(target);
    if (TargetEntries* entries = find(target))
        dropIfEmpty(*entries, target.pointer());
}

void Scheduler::unscheduleAllForTarget(Target target)
{
    TargetEntries* entries = find(target);
    if (!entries)
        return;
    Timer* timers = entries->timers;
    UpdateEntry* update = entries->update;
    forget(*entries, target.pointer());
    if (update) {
        markUpdateRemoved(update);
        compactUpdates();
    }
    for (Timer* t = timers; t;) {
        Timer* next = t->nextOfTarget;
        t->removed = true;
        t->nextOfTarget = nullptr;
        t->owner = nullptr;
        discardTimer(t);
        t = next;
    }
}

void Scheduler::unscheduleAll()
{
    _byTarget.clear();
    ++_epoch; // every node's entries are void now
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

void Scheduler::pauseTarget(Target target)
{
    if (target.pointer())
        setPaused(entriesFor(target, true), true);
}

void Scheduler::resumeTarget(Target target)
{
    TargetEntries* entries = find(target);
    if (!entries)
        return;
    setPaused(*entries, false);
    dropIfEmpty(*entries, target.pointer());
}

bool Scheduler::isTargetPaused(Target target)
{
    const TargetEntries* entries = find(target);
    return entries && entries->paused;
}

bool Scheduler::isScheduled(const std::string& key, const Target& target) const
{
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Target& target) const
{
    return selector && findTimer(target, std::string(), selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(const Target& target) const
{
    const TargetEntries* entries = find(target);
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
        calls = callsOwed(-timer->untilNext + kTimeEpsilon, timer->interval);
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
        const unsigned long sentBefore = g_messagesSent;
        fire(*timer, callDt);
        if (timer->removed || timer->paused)
            return;
        if (g_messagesSent != sentBefore)
            break; // a timer that sends is never caught up: one message per frame at most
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
    // Each timer is asked for some turns ahead: the cache cannot foresee the objects behind an
    // array of pointers, and a big scene's timers are not in it any more.
    constexpr size_t kFetchAhead = 8;
    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (i + kFetchAhead < timerCount)
            if (const char* ahead = reinterpret_cast<const char*>(_timers[i + kFetchAhead])) {
                __builtin_prefetch(ahead); // what a frame reads is in the first 72 bytes
                __builtin_prefetch(ahead + 64);
            }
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
