/*
 * Carries a group of touches that share one event code, BEGAN until it is set otherwise.
 */
#pragma once

#include <vector>

#include "base/Event.h"
#include "base/Touch.h"

namespace cocos2d {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    // Plain pointers that are not retained here, so the touches must stay alive as long as the
    // event is used.
    std::vector<Touch*> _touches;
};

} // namespace cocos2d
