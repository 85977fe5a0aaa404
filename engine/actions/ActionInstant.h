#pragma once
#include "actions/Action.h"
#include "math/Vec2.h"

namespace cocos2d {

// An action of length 0: its one step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;
    bool _done = false;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

protected:
    Vec2 _position;
};

// Removes the node from its parent (with cleanup unless told otherwise). Safe at the end of a
// sequence running on that node: the node's actions stop and the node lives until the step ends.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    bool _cleanup = true;
};

} // namespace cocos2d
