#pragma once
#include "base/EventCustom.h"
#include "base/EventListener.h"

#include <functional>

namespace cocos2d {

class PhysicsShape;

// A pair of shapes in contact, as the world found them. Valid during the call only.
class PhysicsContact : public EventCustom {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    EventCode getEventCode() const { return _eventCode; }

private:
    friend class PhysicsWorld;
    friend class EventListenerPhysicsContact;
    PhysicsContact();

    PhysicsShape* _shapeA = nullptr;
    PhysicsShape* _shapeB = nullptr;
    EventCode _eventCode = EventCode::NONE;
    bool _result = true; // every begin or pre-solve handler said yes
};

// Handed to pre-solve handlers; the world pushes nothing, so there is nothing to tune.
class PhysicsContactPreSolve {
private:
    friend class EventListenerPhysicsContact;
    PhysicsContactPreSolve() = default;
};

class PhysicsContactPostSolve {
private:
    friend class EventListenerPhysicsContact;
    PhysicsContactPostSolve() = default;
};

// Contacts of the running scene's world, registered like every listener (fixed priority, or the
// priority of a node, then active only while the node runs). With several listeners all are
// called, in priority order; a pair is accepted only when every begin handler returns true.
// - onContactBegin: once, in the first step in which the two shapes overlap. False ignores the
//   pair until it separates: no pre-solve, post-solve or separate for it.
// - onContactPreSolve, then onContactPostSolve: in every step an accepted pair overlaps, the
//   step of its begin included. A false pre-solve skips that step's post-solve.
// - onContactSeparate: when an accepted pair stops overlapping while both bodies stay in the world.
class EventListenerPhysicsContact : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerPhysicsContact* create();

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

protected:
    EventListenerPhysicsContact() = default;
    bool init();
};

} // namespace cocos2d
