#include "actions/ActionManager.h"
#include "2d/Node.h"
#include "actions/Action.h"
#include "base/ccLog.h"
#include <algorithm>

namespace cocos2d {

ActionManager::~ActionManager()
{
    std::vector<Element*> elements;
    elements.swap(_elements);
    _byTarget.clear();
    for (Element* element : elements) {
        for (Action* action : element->actions) {
            if (action) {
                action->stop();
                action->release();
            }
        }
        if (element->target)
            element->target->release();
        delete element;
    }
    for (Action* action : _removedDuringUpdate)
        action->release();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    if (Element* running = find(action->getTarget())) {
        if (std::find(running->actions.begin(), running->actions.end(), action) != running->actions.end()) {
            log("ActionManager::addAction: the action is already running");
            return;
        }
    }
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        _elements.push_back(element);
        _byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    if (_updating)
        _startedDuringUpdate.push_back({element, element->actions.size() - 1});
    action->startWithTarget(target);
}

void ActionManager::detach(Element* element, size_t index)
{
    Action* action = element->actions[index];
    element->actions[index] = nullptr;
    --element->live;
    action->stop();
    if (_updating) {
        _removedDuringUpdate.push_back(action);
    } else {
        action->release();
        compact(element);
    }
}

// Outside an update only: drops the empty slots and, when no action is left, lets the target go.
// The element's own slot waits for the next update's compaction, so this costs nothing in the
// number of elements. The target is autoreleased rather than released because the caller may be
// one of its own methods.
void ActionManager::compact(Element* element)
{
    auto& actions = element->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (element->live > 0)
        return;
    _byTarget.erase(element->target);
    Node* target = element->target;
    element->target = nullptr;
    ++_letGo;
    target->autorelease();
    // Between updates (a scene being emptied, say) the waiting slots stay fewer than the live ones.
    if (_letGo > 64 && _letGo > _elements.size() / 2)
        dropLetGo();
}

void ActionManager::dropLetGo()
{
    auto keep = _elements.begin();
    for (Element* element : _elements) {
        if (element->target)
            *keep++ = element;
        else
            delete element;
    }
    _elements.erase(keep, _elements.end());
    _letGo = 0;
}

void ActionManager::compactAll()
{
    _releasedTargets.clear();
    auto keep = _elements.begin();
    for (Element* element : _elements) {
        auto& actions = element->actions;
        if (actions.size() != element->live)
            actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (element->live > 0) {
            *keep++ = element;
        } else {
            if (element->target) {
                _byTarget.erase(element->target);
                _releasedTargets.push_back(element->target);
            }
            delete element;
        }
    }
    _elements.erase(keep, _elements.end());
    _letGo = 0;
    // Last, as a release may destroy a node whose destructor calls back into this manager (which
    // then only lets go of targets, never compacts the list).
    for (size_t i = 0; i < _releasedTargets.size(); ++i)
        _releasedTargets[i]->release();
    _releasedTargets.clear();
}

void ActionManager::removeAllActions()
{
    std::vector<Node*> targets;
    for (Element* element : _elements)
        if (element->target)
            targets.push_back(element->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    removeMatching(target, [](const Action*) { return true; }, true);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end())
        detach(element, static_cast<size_t>(it - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    removeMatching(target, [tag](const Action* action) { return action->getTag() == tag; }, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    removeMatching(target, [tag](const Action* action) { return action->getTag() == tag; }, true);
}

// Detaching outside an update compacts the element (or drops it), so each round looks it up anew.
void ActionManager::removeMatching(const Node* target, const std::function<bool(const Action*)>& matches, bool all)
{
    while (Element* element = find(target)) {
        auto it = std::find_if(element->actions.begin(), element->actions.end(),
                               [&matches](const Action* action) { return action && matches(action); });
        if (it == element->actions.end())
            return;
        detach(element, static_cast<size_t>(it - element->actions.begin()));
        if (!all)
            return;
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (Element* element = find(target))
        for (Action* action : element->actions)
            if (action && action->getTag() == tag)
                return action;
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    return element ? static_cast<ssize_t>(element->live) : 0;
}

ssize_t ActionManager::getNumberOfRunningActions() const
{
    ssize_t count = 0;
    for (Element* element : _elements)
        count += static_cast<ssize_t>(element->live);
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    if (_updating) {
        log("ActionManager::update: called from inside an update; ignored");
        return;
    }
    _updating = true;
    const size_t count = _elements.size(); // targets that get their first action now join below
    for (size_t i = 0; i < count; ++i) {
        Element* element = _elements[i];
        const size_t actions = element->actions.size();
        for (size_t j = 0; j < actions && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action)
                continue;
            action->step(dt);
            if (element->actions[j] == action && action->isDone())
                detach(element, j);
        }
    }
    stepStartedDuringUpdate(dt);
    _updating = false;

    _releasing.swap(_removedDuringUpdate); // both keep their storage from frame to frame
    compactAll();
    for (size_t i = 0; i < _releasing.size(); ++i)
        _releasing[i]->release();
    _releasing.clear();
}

// Elements and slots stay where they are during an update (compaction waits for its end), so the
// recorded places stay valid; a slot emptied since then holds null or another action.
void ActionManager::stepStartedDuringUpdate(float dt)
{
    size_t starts = 0;
    std::vector<Started>& batch = _startedBatch;
    while (!_startedDuringUpdate.empty()) {
        batch.clear();
        batch.swap(_startedDuringUpdate);
        for (size_t k = 0; k < batch.size(); ++k) {
            if (starts == kMaxStartsPerUpdate) {
                // The rest are in their elements already; the next update steps them first.
                _startedDuringUpdate.clear();
                if (!_chainWasCut)
                    log("ActionManager: more than %zu actions started within one frame; the rest "
                        "run on in the next frame", kMaxStartsPerUpdate);
                _chainWasCut = true;
                return;
            }
            Element* element = batch[k].element;
            const size_t j = batch[k].index;
            Action* action = element->actions[j];
            if (!action || element->paused)
                continue;
            ++starts;
            action->step(dt);
            if (element->actions[j] == action && action->isDone())
                detach(element, j);
        }
    }
    _chainWasCut = false;
}

} // namespace cocos2d
