/*
 * Sets up the state shared by the listener kinds and gives up claimed touches at destruction.
 */
#include "base/EventListener.h"

#include "base/Touch.h"

namespace cocos2d {

EventListener::~EventListener()
{
    // Balances the retain held for each touch still claimed.
    for (Touch* t : _claimedTouches)
        t->release();
}

bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback)
{
    _type = type;
    _ownID = listenerID;
    _listenerID = &_ownID;
    _onEvent = callback;
    return true;
}

bool EventListener::initWithSharedID(Type type, const ListenerID* sharedID, const std::function<void(Event*)>& callback)
{
    _type = type;
    _ownID.clear();
    // Only the pointer is kept, so the string must outlive the listener.
    _listenerID = sharedID;
    _onEvent = callback;
    return true;
}

} // namespace cocos2d
