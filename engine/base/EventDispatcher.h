#pragma once

#include <functional>
#include <string>
#include <unordered_map>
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
// A node's scene-graph listeners are chained from the node itself (in registration order), so
// finding and removing them costs what the node owns; a node has listeners of one dispatcher.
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

    // Called by the nodes when a child is added, removed or reordered: the order of delivery is
    // kept per event type and rebuilt only after such a change or a change of the listeners.
    void setSceneGraphDirty() { ++_sceneGraphVersion; }

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    size_t getListenerCount() const { return _listeners.size() - _removedSlots; }

private:
    void addListener(EventListener* listener);
    // Logs and refuses a listener that is registered already or has no callback.
    bool canRegister(EventListener* listener) const;
    void detach(EventListener* listener);
    // Takes a registered listener out of both indexes (detach() does the rest).
    void takeOut(EventListener* listener);
    // Takes every matching listener out of the list first, then detaches them.
    void removeListenersIf(const std::function<bool(const EventListener*)>& matches);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    struct Slot {
        unsigned long order;
        EventListener* listener; // null once removed
    };
    // The slot of a registered listener in _listeners, or null.
    Slot* slotOf(const EventListener* listener);
    // Drops the emptied slots once they are the majority.
    void compactListeners();
    // Calls f for every registered listener, in registration order.
    template <class F>
    void forEachListener(F&& f) const
    {
        for (const Slot& slot : _listeners)
            if (slot.listener)
                f(slot.listener);
    }
    std::vector<EventListener*> buildOrder(const EventListener::ListenerID& id) const;
    // The listeners of one event type in the order of delivery, from the cache while neither the
    // scene graph, the running scene nor the listeners changed since it was built.
    const std::vector<EventListener*>& orderedListeners(const EventListener::ListenerID& id);
    void listenersChanged() { ++_listenerVersion; }
    bool isActive(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);

    struct OrderCache {
        std::vector<EventListener*> listeners;
        unsigned long sceneGraphVersion = 0;
        unsigned long listenerVersion = 0;
        const Node* scene = nullptr;
    };

    // Every registered listener in registration order (their numbers ascend, so a listener's slot is
    // found by bisection); a removed one leaves an empty slot until compactListeners().
    std::vector<Slot> _listeners;
    size_t _removedSlots = 0;
    std::unordered_map<EventListener::ListenerID, OrderCache> _orderCache;
    unsigned long _sceneGraphVersion = 1;
    unsigned long _listenerVersion = 1;
    unsigned long _nextOrder = 0;
    bool _isEnabled = true;
};

} // namespace cocos2d
