/*
 * Declares the listener for custom events, whose listener ID is the event name itself, so each
 * name forms its own group of listeners.
 */
#pragma once

#include <functional>
#include <string>

#include "base/EventCustom.h"
#include "base/EventListener.h"

namespace cocos2d {

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    // False for an empty callback, which makes the dispatcher refuse the listener.
    bool checkAvailable() override { return static_cast<bool>(_onCustomEvent); }
    EventListenerCustom* clone() override;

protected:
    EventListenerCustom() = default;
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

private:
    std::function<void(EventCustom*)> _onCustomEvent;
};

} // namespace cocos2d
