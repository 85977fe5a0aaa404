#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/EventCustom.h"
#include "base/EventKeyboard.h"
#include "base/EventListener.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/EventTouch.h"
#include "base/Touch.h"

namespace cocos2d {

class Node;

// Delivers events to listeners in priority order:
//   fixed priorities below 0 (ascending), then scene-graph listeners in reverse draw order (the
//   topmost node first, a child before its parent, the earlier registration first on one node),
//   then fixed priorities above 0 (ascending).
// A scene-graph listener fires only while its node is running in the running scene. The dispatcher
// holds a reference to every registered listener. Adding or removing listeners from inside a
// callback is safe: listeners added during a dispatch wait for the next event.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event);
    // Harmless when nothing listens to the name.
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    size_t getListenerCount() const { return _listeners.size(); }

private:
    void addListener(EventListener* listener);
    // Logs and refuses a listener that is registered already or has no callback.
    bool canRegister(EventListener* listener) const;
    void detach(EventListener* listener);
    // Takes every matching listener out of the list first, then detaches them.
    void removeListenersIf(const std::function<bool(const EventListener*)>& matches);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    std::vector<EventListener*> orderedListeners(const EventListener::ListenerID& id) const;
    bool isActive(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);

    std::vector<EventListener*> _listeners; // registration order
    unsigned long _nextOrder = 0;
    bool _isEnabled = true;
};

} // namespace cocos2d
