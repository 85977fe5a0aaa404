/*
 * Routes each contact event to the matching one of a listener's four callbacks. init registers a
 * single handler that switches on the event code, and answers from begin and pre-solve handlers
 * return to the sender through the contact's _result.
 */
#include "physics/PhysicsContact.h"

namespace cocos2d {

const EventListener::ListenerID EventListenerPhysicsContact::LISTENER_ID = "__physics";

PhysicsContact::PhysicsContact() : EventCustom(EventListenerPhysicsContact::LISTENER_ID) {}

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    auto* listener = new EventListenerPhysicsContact();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerPhysicsContact::init()
{
    return EventListener::initWithSharedID(Type::PHYSICS_CONTACT, &LISTENER_ID, [this](Event* event) {
        // The cast relies on events with this listener ID being PhysicsContact objects, whose
        // constructor sets it.
        auto* contact = static_cast<PhysicsContact*>(event);
        switch (contact->getEventCode()) {
        case PhysicsContact::EventCode::BEGIN:
            // _result is only ever lowered here, so a later listener's true cannot undo an earlier
            // false. A missing callback counts as acceptance.
            if (onContactBegin && !onContactBegin(*contact))
                contact->_result = false;
            break;
        case PhysicsContact::EventCode::PRESOLVE:
            if (onContactPreSolve) {
                PhysicsContactPreSolve solve;
                if (!onContactPreSolve(*contact, solve))
                    contact->_result = false;
            }
            break;
        case PhysicsContact::EventCode::POSTSOLVE:
            if (onContactPostSolve) {
                const PhysicsContactPostSolve solve;
                onContactPostSolve(*contact, solve);
            }
            break;
        case PhysicsContact::EventCode::SEPARATE:
            if (onContactSeparate)
                onContactSeparate(*contact);
            break;
        case PhysicsContact::EventCode::NONE:
            break;
        }
    });
}

// One callback of the four is enough.
bool EventListenerPhysicsContact::checkAvailable()
{
    return onContactBegin || onContactPreSolve || onContactPostSolve || onContactSeparate;
}

// Goes through create because the handler captures this: the copy needs its own, calling its own
// callbacks.
EventListenerPhysicsContact* EventListenerPhysicsContact::clone()
{
    EventListenerPhysicsContact* copy = create();
    copy->onContactBegin = onContactBegin;
    copy->onContactPreSolve = onContactPreSolve;
    copy->onContactPostSolve = onContactPostSolve;
    copy->onContactSeparate = onContactSeparate;
    return copy;
}

} // namespace cocos2d
