/*
 * Builds the concrete listeners and translates a generic Event into their typed callbacks. Each
 * create() allocates, runs init() and hands the object to the autorelease pool; init() stores the
 * listener ID and, except for touch, a lambda that casts the event and picks the callback. Each
 * clone() goes through create() and then carries over the callbacks, so a copy starts unregistered
 * and enabled.
 */
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"

namespace cocos2d {

// Listeners keep a pointer to these strings instead of a copy, so they need static storage.
const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const EventListener::ListenerID EventListenerMouse::LISTENER_ID = "__mouse";
const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__keyboard";

namespace {
template <class T>
T* autoreleased(T* listener)
{
    // The pool takes over the reference from new: a caller that keeps the listener beyond the
    // pool's next clearing must retain or register it.
    listener->autorelease();
    return listener;
}
} // namespace

// Touch: the dispatcher calls the touch callbacks itself (it has to know about claims).
bool EventListenerTouchOneByOne::init()
{
    return EventListener::initWithSharedID(Type::TOUCH_ONE_BY_ONE, &LISTENER_ID, nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* l = new EventListenerTouchOneByOne();
    l->init();
    return autoreleased(l);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    // Swallowing is a setting of the listener like its callbacks, so it is copied too; claimed
    // touches are not.
    l->_swallowTouches = _swallowTouches;
    return l;
}

bool EventListenerMouse::init()
{
    // The lambda captures this, so it is valid only for this object. That is why clone() lets
    // create() build a new one instead of copying _onEvent.
    return EventListener::initWithSharedID(Type::MOUSE, &LISTENER_ID, [this](Event* event) {
        // The cast is unchecked and relies on only mouse events being delivered under this
        // listener ID.
        auto* mouse = static_cast<EventMouse*>(event);
        switch (mouse->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            if (onMouseDown)
                onMouseDown(mouse);
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            if (onMouseUp)
                onMouseUp(mouse);
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            if (onMouseMove)
                onMouseMove(mouse);
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (onMouseScroll)
                onMouseScroll(mouse);
            break;
        // MOUSE_NONE ends up here and calls nothing.
        default:
            break;
        }
    });
}

EventListenerMouse* EventListenerMouse::create()
{
    auto* l = new EventListenerMouse();
    l->init();
    return autoreleased(l);
}

EventListenerMouse* EventListenerMouse::clone()
{
    auto* l = create();
    l->onMouseDown = onMouseDown;
    l->onMouseUp = onMouseUp;
    l->onMouseMove = onMouseMove;
    l->onMouseScroll = onMouseScroll;
    return l;
}

bool EventListenerKeyboard::init()
{
    return EventListener::initWithSharedID(Type::KEYBOARD, &LISTENER_ID, [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        if (key->isPressed()) {
            if (onKeyPressed)
                onKeyPressed(key->getKeyCode(), event);
        } else if (onKeyReleased) {
            // A release without a handler is dropped; it never falls back to onKeyPressed.
            onKeyReleased(key->getKeyCode(), event);
        }
    });
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* l = new EventListenerKeyboard();
    l->init();
    return autoreleased(l);
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    _onCustomEvent = callback;
    // Uses the copying init, not the shared one, because the event name may be a temporary of the
    // caller.
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (_onCustomEvent)
            _onCustomEvent(static_cast<EventCustom*>(event));
    });
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    auto* l = new EventListenerCustom();
    l->init(eventName, callback);
    return autoreleased(l);
}

EventListenerCustom* EventListenerCustom::clone()
{
    // For this kind the listener ID is the event name, so it can be passed back to create().
    return create(getListenerID(), _onCustomEvent);
}

} // namespace cocos2d
