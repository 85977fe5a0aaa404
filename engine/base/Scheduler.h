#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Macros.h"
#include "base/PointerMap.h"
#include "base/Ref.h"
#include "base/SchedulerTarget.h"

namespace cocos2d {

class Node;

using ccSchedulerFunc = std::function<void(float)>;

// Timers and per-frame updates, all run on the main thread from update(dt).
//
// Rules: interval 0 fires every frame with the frame's dt. Otherwise the first call comes one
// interval (or the given delay) after scheduling; a single call passes the real time since the
// previous call, and an interval shorter than the frame catches up, firing as often as the elapsed
// time allows with dt = interval each. Scheduling an already scheduled callback only changes its
// interval. A timer's last call (a one-shot, or the end of its repeats) takes it off first, so
// scheduling it again from that call starts it anew. A timer whose call sent a message to a peer
// (noteMessageSent) is not caught up: the rest of its backlog is dropped, so however short its
// interval (a server's value) it sends at most once a frame. Unscheduling is safe at any time, also for
// the timer that is running.
// A paused target's timers and update do not run; a new target starts with the paused flag given.
// A target is any address. A node of this scheduler keeps its entries itself, so its timers are
// the ones reached through the node (a pointer of a node type, or a Ref that is a node): a node
// passed as a plain void* is another target.
class Scheduler : public Ref {
public:
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    class Target {
    public:
        Target(std::nullptr_t) {}
        Target(void* pointer) : _pointer(pointer) {}
        Target(const void* pointer) : _pointer(const_cast<void*>(pointer)) {}
        Target(Ref* ref);
        Target(const Ref* ref) : Target(const_cast<Ref*>(ref)) {}
        Target(Node* node);
        Target(const Node* node) : Target(const_cast<Node*>(node)) {}
        void* pointer() const { return _pointer; }
        Node* node() const { return _node; }

    private:
        void* _pointer = nullptr; // a Ref's address for Refs and nodes (selectors are called on it)
        Node* _node = nullptr;
    };

    Scheduler();
    ~Scheduler() override;

    void schedule(const ccSchedulerFunc& callback, Target target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, Target target, float interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Target target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Target target, float interval, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Target target, float interval, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Target target, float interval, unsigned int repeat,
                          float delay, bool paused);

    // Calls target->update(dt) every frame; lower priorities run first.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateFunction(Target(target), [target](float dt) { target->update(dt); }, priority, paused);
    }
    void scheduleUpdateFunction(Target target, const ccSchedulerFunc& callback, int priority, bool paused);

    void unschedule(const std::string& key, Target target);
    void unschedule(SEL_SCHEDULE selector, Target target);
    void unscheduleSelector(SEL_SCHEDULE selector, Target target) { unschedule(selector, target); }
    void unscheduleUpdate(Target target);
    void unscheduleAllForTarget(Target target);
    void unscheduleAll();

    void pauseTarget(Target target);
    void resumeTarget(Target target);
    bool isTargetPaused(Target target);

    bool isScheduled(const std::string& key, const Target& target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Target& target) const;
    bool isUpdateScheduled(const Target& target) const;

    // Queues a function to run on the main thread during the next update(); callable from any thread.
    void performFunctionInCocosThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInCocosThread();

    // Called by whatever hands a message to a peer (the game socket, HTTP requests).
    static void noteMessageSent();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    using Timer = SchedulerTimer;
    using UpdateEntry = SchedulerUpdateEntry;
    using TargetEntries = SchedulerTargetEntries;

    // The target's entries (a node's own, else from the table), null when the target is unknown.
    TargetEntries* find(const Target& target);
    const TargetEntries* find(const Target& target) const { return const_cast<Scheduler*>(this)->find(target); }
    // A node's own entries when the node belongs to this scheduler (reset when void), else null.
    TargetEntries* nodeEntries(const Target& target);
    Timer* findTimer(const Target& target, const std::string& key, SEL_SCHEDULE selector) const;
    // A timer already scheduled for the target under the key or selector only takes the new
    // interval; otherwise a new timer is added.
    void scheduleTimer(const Target& target, const std::string& key, SEL_SCHEDULE selector,
                       const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                       bool paused);
    void removeTimer(Timer* timer);
    // Frees a timer taken off its target: at once, or when update() ends if it may be running.
    void discardTimer(Timer* timer);
    void freeTimer(Timer* timer);
    // The target's entries, made with the paused flag given when it has none.
    TargetEntries& entriesFor(const Target& target, bool paused);
    // Forgets a target that owns nothing any more, and with it its paused flag.
    void dropIfEmpty(TargetEntries& entries, const void* pointer);
    void forget(TargetEntries& entries, const void* pointer);
    void setPaused(TargetEntries& entries, bool paused);
    void removeUpdate(const Target& target);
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
    // The entries of the targets that are not nodes of this scheduler, so finding and removing
    // their timers costs what they own. A target paused before it owns anything keeps an empty
    // entry for its flag.
    PointerMap<std::unique_ptr<TargetEntries>> _byTarget;
    // Nodes' entries of another epoch are void (see unscheduleAll).
    unsigned int _epoch = 1;
    int _updating = 0;
    float _timeScale = 1.0f;

    std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

} // namespace cocos2d
