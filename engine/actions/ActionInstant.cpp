/*
 * Each action here applies its whole effect in update, which step calls a single time with t = 1
 * after marking the action done. The effects act on _target and do nothing when it is null. None
 * of them records the earlier state, so a reverse is a fixed counterpart and not an undo.
 */
#include "actions/ActionInstant.h"
#include "2d/Node.h"

namespace cocos2d {

namespace {
// Keeps the derived type, so a create can return the result directly; a caller that wants to hold
// the action must retain it.
template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}
} // namespace

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Cleared on each start, or an action run a second time would count as done before its step.
    _done = false;
}

void ActionInstant::step(float)
{
    // Set before the update, so isDone() is already true for code that the update triggers.
    _done = true;
    update(1.0f);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return Show::create(); }
// Reversing a Show on a node that was visible all along still hides it.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float)
{
    if (_target)
        _target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float)
{
    if (_target)
        _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float)
{
    if (_target)
        _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position)
{
    auto* place = new Place();
    place->_position = position;
    return autoreleased(place);
}
Place* Place::clone() const { return Place::create(_position); }
// Places the node at the same point again, as the position it came from is not known.
Place* Place::reverse() const { return Place::create(_position); }
void Place::update(float)
{
    if (_target)
        _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* remove = new RemoveSelf();
    remove->_cleanup = cleanup;
    return autoreleased(remove);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(_cleanup); }
void RemoveSelf::update(float)
{
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace cocos2d
