/*
 * Declares the keyboard listener, whose public callbacks are looked up when an event arrives and
 * so may be set after create().
 */
#pragma once

#include <functional>

#include "base/EventKeyboard.h"
#include "base/EventListener.h"

namespace cocos2d {

class EventListenerKeyboard : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // One of the two callbacks is enough.
    bool checkAvailable() override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() override;

protected:
    EventListenerKeyboard() = default;
    bool init();
};

} // namespace cocos2d
