/*
 * Declares the mouse listener, with one optional callback for each kind of mouse event.
 */
#pragma once

#include <functional>

#include "base/EventListener.h"
#include "base/EventMouse.h"

namespace cocos2d {

class EventListenerMouse : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerMouse* create();

    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;

    // True even with no callback set; events without a matching callback are ignored.
    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

protected:
    EventListenerMouse() = default;
    bool init();
};

} // namespace cocos2d
