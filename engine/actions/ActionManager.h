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
// Actions added during an update take their first step in the next update.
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

private:
    struct Element {
        Node* target = nullptr;           // retained
        std::vector<Action*> actions;     // retained; null slots are removed actions
        size_t live = 0;                  // non-null slots
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void detach(Element* element, size_t index);
    void compact(Element* element);
    void compactAll();
    void removeMatching(const Node* target, const std::function<bool(const Action*)>& matches, bool all);

    std::vector<Element*> _elements; // in the order targets got their first action
    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<Action*> _removedDuringUpdate;
    bool _updating = false;
};

} // namespace cocos2d
