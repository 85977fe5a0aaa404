#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Macros.h"
#include "base/PointerMap.h"
#include "base/Ref.h"

namespace cocos2d {

using ccSchedulerFunc = std::function<void(float)>;

// Timers and per-frame updates, all run on the main thread from update(dt).
//
// Rules: interval 0 fires every frame with the frame's dt. Otherwise the first call comes one
// interval (or the given delay) after scheduling; a single call passes the real time since the
// previous call, and an interval shorter than the frame catches up, firing as often as the elapsed
// time allows with dt = interval each. Scheduling an already scheduled callback only changes its
// interval. A timer's last call (a one-shot, or the end of its repeats) takes it off first, so
// scheduling it again from that call starts it anew. Unscheduling is safe at any time, also for
// the timer that is running.
// A paused target's timers and update do not run; a new target starts with the paused flag given.
class Scheduler : public Ref {
public:
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    Scheduler();
    ~Scheduler() override;

    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);

    // Calls target->update(dt) every frame; lower priorities run first.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateFunction(target, [target](float dt) { target->update(dt); }, priority, paused);
    }
    void scheduleUpdateFunction(void* target, const ccSchedulerFunc& callback, int priority, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target) { unschedule(selector, target); }
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target);

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Queues a function to run on the main thread during the next update(); callable from any thread.
    void performFunctionInCocosThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInCocosThread();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;

    struct TargetEntries {
        Timer* timers = nullptr; // the first; the others follow through Timer::nextOfTarget
        UpdateEntry* update = nullptr;
        bool paused = false; // copied into each of its timers and its update, which update() reads
        bool owns() const { return timers || update; }
    };

    Timer* findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const;
    // A timer already scheduled for the target under the key or selector only takes the new
    // interval; otherwise a new timer is added.
    void scheduleTimer(void* target, const std::string& key, SEL_SCHEDULE selector, const ccSchedulerFunc& callback,
                       float interval, unsigned int repeat, float delay, bool paused);
    void removeTimer(Timer* timer);
    // Frees a timer taken off its target: at once, or when update() ends if it may be running.
    void discardTimer(Timer* timer);
    void freeTimer(Timer* timer);
    // The target's entry, made with the paused flag given when it has none.
    TargetEntries& entriesFor(const void* target, bool paused);
    // Forgets a target that owns nothing any more, and with it its paused flag.
    void dropIfEmpty(const void* target);
    void setPaused(TargetEntries& entries, bool paused);
    void removeUpdate(const void* target);
    void markUpdateRemoved(UpdateEntry* entry);
    // Drop the emptied timer slots and the removed updates once they are the majority; never
    // while update() runs.
    void compactTimers();
    void compactUpdates();
    void fire(Timer& timer, float dt);
    void tick(Timer* timer, float dt);

    // In the order they run. A freed timer leaves an empty slot until compactTimers(), so removal
    // is constant time and a timer's slot number stays valid.
    std::vector<Timer*> _timers;
    size_t _emptyTimerSlots = 0;
    // Timers taken off while update() runs; one of them may be the running one.
    std::vector<Timer*> _doomed;
    // By priority; removed entries stay marked until compactUpdates().
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    size_t _removedUpdates = 0;
    // Each target's live timers, update and paused flag, so finding and removing them costs what it
    // owns. A target paused before it owns anything keeps an empty entry for its flag.
    PointerMap<TargetEntries> _byTarget;
    int _updating = 0;
    float _timeScale = 1.0f;

    std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

} // namespace cocos2d
