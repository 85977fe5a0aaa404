#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>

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
    void* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    ccSchedulerFunc callback;
    double interval = 0.0;
    double untilNext = 0.0; // time left until the next call is due
    double sinceLast = 0.0; // time since the previous call (or since scheduling)
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool forever = true;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    ccSchedulerFunc callback;
    int priority = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    for (auto& t : _timers)
        t->removed = true;
    for (auto& u : _updates)
        u->removed = true;
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const void* target, const std::string& key,
                                                       SEL_SCHEDULE selector) const
{
    auto entries = _byTarget.find(target);
    if (entries == _byTarget.end())
        return nullptr;
    for (const auto& t : entries->second.timers)
        if (selector ? t->selector == selector : (!t->selector && t->key == key))
            return t;
    return nullptr;
}

bool Scheduler::hasEntries(const void* target) const
{
    auto entries = _byTarget.find(target);
    return entries != _byTarget.end() && entries->second.owns();
}

Scheduler::TargetEntries& Scheduler::entriesFor(const void* target, bool paused)
{
    auto [entries, made] = _byTarget.try_emplace(target);
    if (made)
        entries->second.paused = paused;
    return entries->second;
}

void Scheduler::dropIfEmpty(std::unordered_map<const void*, TargetEntries>::iterator entries)
{
    if (!entries->second.owns())
        _byTarget.erase(entries);
}

void Scheduler::compact()
{
    if (_removedEntries * 2 <= _timers.size() + _updates.size())
        return;
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->removed; }),
                   _updates.end());
    _removedEntries = 0;
}

bool Scheduler::targetPaused(const void* target) const
{
    auto entries = _byTarget.find(target);
    return entries != _byTarget.end() && entries->second.paused;
}

void Scheduler::addTimer(std::shared_ptr<Timer> timer, bool paused)
{
    entriesFor(timer->target, paused).timers.push_back(timer);
    _timers.push_back(std::move(timer));
}

void Scheduler::scheduleTimer(void* target, const std::string& key, SEL_SCHEDULE selector,
                              const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                              bool paused)
{
    if (auto existing = findTimer(target, key, selector)) {
        existing->interval = std::max(0.0f, interval);
        existing->untilNext = existing->interval - existing->sinceLast;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->selector = selector;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->untilNext = delay > 0.0f ? delay : timer->interval;
    timer->repeat = repeat;
    timer->forever = repeat == CC_REPEAT_FOREVER;
    addTimer(std::move(timer), paused);
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer)
{
    if (timer->removed)
        return;
    timer->removed = true;
    ++_removedEntries;
    auto entries = _byTarget.find(timer->target);
    if (entries != _byTarget.end()) {
        auto& timers = entries->second.timers;
        timers.erase(std::find(timers.begin(), timers.end(), timer));
        dropIfEmpty(entries);
    }
    compact();
}

void Scheduler::removeUpdate(const void* target)
{
    auto entries = _byTarget.find(target);
    if (entries == _byTarget.end() || !entries->second.update)
        return;
    entries->second.update->removed = true;
    ++_removedEntries;
    entries->second.update.reset();
    dropIfEmpty(entries);
    compact();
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
    scheduleTimer(target, std::string(), selector, [target, selector](float dt) { (target->*selector)(dt); },
                  interval, repeat, delay, paused);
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
        entries.update->removed = true;
        ++_removedEntries;
        entries.update.reset();
        compact();
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->callback = callback;
    entry->priority = priority;
    entries.update = entry;
    // The list stays sorted by priority (removed entries keep theirs): after the last of its equals.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (auto t = findTimer(target, key, nullptr))
        removeTimer(t);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    if (!selector)
        return;
    if (auto t = findTimer(target, std::string(), selector))
        removeTimer(t);
}

void Scheduler::unscheduleUpdate(void* target)
{
    removeUpdate(target);
    auto entries = _byTarget.find(target);
    if (entries != _byTarget.end())
        dropIfEmpty(entries);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (!target)
        return;
    auto entries = _byTarget.find(target);
    if (entries != _byTarget.end()) {
        for (const auto& t : entries->second.timers) {
            t->removed = true;
            ++_removedEntries;
        }
        if (entries->second.update) {
            entries->second.update->removed = true;
            ++_removedEntries;
        }
        _byTarget.erase(entries);
        compact();
    }
}

void Scheduler::unscheduleAll()
{
    for (auto& t : _timers)
        t->removed = true;
    for (auto& u : _updates)
        u->removed = true;
    _timers.clear();
    _updates.clear();
    _byTarget.clear();
    _removedEntries = 0;
}

void Scheduler::pauseTarget(void* target)
{
    if (target)
        _byTarget[target].paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    if (!target)
        return;
    auto entries = _byTarget.find(target);
    if (entries == _byTarget.end())
        return;
    entries->second.paused = false;
    dropIfEmpty(entries);
}

bool Scheduler::isTargetPaused(void* target) { return targetPaused(target); }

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
    auto entries = _byTarget.find(target);
    return entries != _byTarget.end() && entries->second.update != nullptr;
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
    // The callback may unschedule this very timer (or everything); keep the function alive for the call.
    ccSchedulerFunc callback = timer.callback;
    callback(dt);
}

void Scheduler::tick(const std::shared_ptr<Timer>& timer, float dt)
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
        if (timer->removed)
            return;
        if (targetPaused(timer->target))
            return;
    }
    if (timer->untilNext < -kTimeEpsilon)
        timer->untilNext = 0.0; // catch-up was bounded; do not carry an impossible backlog
}

void Scheduler::update(float dt)
{
    retain();
    dt *= _timeScale;

    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (const auto& entry : updates) {
        if (entry->removed || targetPaused(entry->target))
            continue;
        ccSchedulerFunc callback = entry->callback;
        callback(dt);
    }

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (const auto& timer : timers) {
        if (timer->removed || targetPaused(timer->target))
            continue;
        tick(timer, dt);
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
