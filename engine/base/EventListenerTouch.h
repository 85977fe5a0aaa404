#pragma once

#include <functional>

#include "base/EventListener.h"
#include "base/Touch.h"

namespace cocos2d {

// Touches one at a time: onTouchBegan returns true to claim the touch; only the claimers receive
// its moved, ended and cancelled calls. A swallowing claimer keeps the touch from lower listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() override;

protected:
    EventListenerTouchOneByOne() = default;
    bool init();

private:
    bool _swallowTouches = false;
};

} // namespace cocos2d
