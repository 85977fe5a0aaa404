#pragma once

namespace cocos2d {

struct SchedulerTimer;
struct SchedulerUpdateEntry;

// What a scheduler keeps for one target: its live timers, its per-frame update and its paused
// flag. A node holds its own, so the scheduler reaches them without a lookup; those of other
// targets are in the scheduler's table.
struct SchedulerTargetEntries {
    SchedulerTimer* timers = nullptr; // the first; the others follow through each timer's nextOfTarget
    SchedulerUpdateEntry* update = nullptr;
    // A node's entries are void while this differs from its scheduler's (unscheduleAll voids them all).
    unsigned int epoch = 0;
    bool paused = false;
    // A node's entries: whether the target is known (it owns something or was paused), which is
    // what having a table entry means for other targets.
    bool present = false;
    bool inNode = false;
    bool owns() const { return timers || update; }
};

} // namespace cocos2d
