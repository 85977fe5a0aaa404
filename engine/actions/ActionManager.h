#pragma once
#include "base/Ref.h"
#include <functional>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Action;
class Node;

// Runs the actions of every node, once per frame in update(dt), in the order the nodes first got
// an action and, per node, in the order the actions were added. It retains each running action
// and its target until the action is done or removed. Adding and removing actions (also the one
// that is running, also all of a node's actions, also from a callback inside an action) is safe
// at any time: removed actions stop at once and are released after the current update.
// An action added during an update (by a callback at the end of a sequence, say) takes its first
// step, t = 0, before that update ends, and so do the actions those steps add in turn: a chain of
// links of u seconds advances a link every u seconds rounded up to whole frames, with no frame
// lost between links.  A chain that keeps adding actions that end at once would never finish the
// update, so one update takes at most kMaxStartsPerUpdate such first steps; the rest take theirs
// in the next update (logged once per runaway chain).
//
// A frame costs in proportion to the actions running: the update allocates nothing once its
// lists have grown, and a node that loses its last action outside an update is let go at once
// but its slot is only dropped at the end of the next update (or once such slots outnumber the
// live ones), so removing nodes one by one from a crowded scene does not search the whole list
// each time.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (it records its start state now). A node that gets its
    // first action while paused keeps the action waiting until resumeTarget.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;
    ssize_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

    static constexpr size_t kMaxStartsPerUpdate = 10000;

private:
    struct Element {
        Node* target = nullptr;           // retained; null once let go (the slot waits to be dropped)
        std::vector<Action*> actions;     // retained; null slots are removed actions
        size_t live = 0;                  // non-null slots
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void detach(Element* element, size_t index);
    void compact(Element* element);
    void compactAll();
    void dropLetGo();
    void stepStartedDuringUpdate(float dt);
    void removeMatching(const Node* target, const std::function<bool(const Action*)>& matches, bool all);

    std::vector<Element*> _elements; // in the order targets got their first action
    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<Action*> _removedDuringUpdate;
    std::vector<Action*> _releasing;   // removed during the last update, released after it
    std::vector<Node*> _releasedTargets; // targets left without actions by the last update
    size_t _letGo = 0;                 // elements whose target was let go, not yet dropped
    struct Started {
        Element* element;
        size_t index;
    };
    std::vector<Started> _startedDuringUpdate;
    std::vector<Started> _startedBatch;
    bool _updating = false;
    bool _chainWasCut = false;
};

} // namespace cocos2d
