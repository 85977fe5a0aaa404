/*
 * Registers listeners and calls them in order when an event arrives. Each registration goes into
 * _listeners, sorted by a rising number, and listeners with a node also hang on that node's own
 * linked list; the two indexes must change together. dispatchEvent asks orderedListeners for the
 * order, which is cached until a listener, the scene graph or the running scene changes, and works
 * on a retained snapshot so callbacks may add or remove listeners. Removal empties the slots and
 * unlinks first, then detach drops the reference, since that release can run code that comes back
 * here.
 */
#include "base/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "2d/Scene.h"
#include "base/Director.h"

namespace cocos2d {

namespace {

const EventListener::ListenerID& listenerIDFor(Event* event)
{
    static const EventListener::ListenerID none;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        return EventListenerTouchOneByOne::LISTENER_ID;
    case Event::Type::MOUSE:
        return EventListenerMouse::LISTENER_ID;
    case Event::Type::KEYBOARD:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::CUSTOM:
        return static_cast<EventCustom*>(event)->getEventName();
    default:
        return none;
    }
}

// Pre-order index of every node of the running scene (children in draw order). A higher index is
// drawn later, or is a descendant, so it gets events first.
void indexNodes(Node* node, std::unordered_map<const Node*, long>& index, long& next)
{
    // A scene with a panel holding a button, then a banner: scene 0, panel 1, button 2, banner 3,
    // so events go to banner, button, panel, scene.
    index[node] = next++;
    node->sortAllChildren();
    for (Node* child : node->getChildren())
        indexNodes(child, index, next);
}

// Holds a reference to each listener of a dispatch, so removal inside a callback cannot free one.
struct Snapshot {
    // A separate copy, since a nested dispatch may rebuild or clear the cached order it came from.
    std::vector<EventListener*> listeners;
    explicit Snapshot(std::vector<EventListener*> l) : listeners(std::move(l))
    {
        for (EventListener* x : listeners)
            x->retain();
    }
    ~Snapshot()
    {
        for (EventListener* x : listeners)
            x->release();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
};

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    std::vector<Slot> all;
    // Emptied first, so code run by a listener's release finds no slots to touch.
    all.swap(_listeners);
    for (const Slot& slot : all) {
        if (!slot.listener)
            continue;
        if (slot.listener->_node)
            slot.listener->_node->_firstListener = nullptr;
        slot.listener->_isRegistered = false;
        slot.listener->_nextOnNode = nullptr;
        slot.listener->release();
    }
}

void EventDispatcher::addListener(EventListener* listener)
{
    listener->retain();
    listener->_isRegistered = true;
    listener->_paused = false;
    // Numbers rise with every registration and new slots go to the end, which keeps _listeners
    // sorted for slotOf. A listener added again gets a new number.
    listener->_order = _nextOrder++;
    listener->_nextOnNode = nullptr;
    _listeners.push_back({listener->_order, listener});
    if (listener->_node) {
        // Walking the address of the link treats an empty list like a longer one, and appending
        // keeps the node's listeners in registration order.
        EventListener** link = &listener->_node->_firstListener;
        while (*link)
            link = &(*link)->_nextOnNode;
        *link = listener;
    }
    listenersChanged();
}

// With numbers 10, 11, 12, looking for 12 gives bound 2 and a direct hit. With 10, 12, 15 the slot
// at 2 holds 15, so the search runs over the first two and finds 12 at 1. Null comes back for a
// listener whose slot was emptied, as the number matches but the pointer does not. The result
// points into _listeners, so it must not be used after slots are added or erased.
EventDispatcher::Slot* EventDispatcher::slotOf(const EventListener* listener)
{
    if (_listeners.empty() || listener->_order < _listeners.front().order)
        return nullptr;
    // The numbers ascend by at least one a slot, so the slot is at most this far from the first;
    // it is exactly there unless slots were dropped in between (listeners registered one after
    // another are, and leave, in a row).
    const size_t bound = listener->_order - _listeners.front().order;
    if (bound < _listeners.size() && _listeners[bound].order == listener->_order)
        return _listeners[bound].listener == listener ? &_listeners[bound] : nullptr;
    auto end = bound < _listeners.size() ? _listeners.begin() + static_cast<ptrdiff_t>(bound) : _listeners.end();
    auto it = std::lower_bound(_listeners.begin(), end, listener->_order,
                               [](const Slot& slot, unsigned long order) { return slot.order < order; });
    return it != _listeners.end() && it->order == listener->_order && it->listener == listener ? &*it : nullptr;
}

void EventDispatcher::compactListeners()
{
    // Erasing waits until over half the slots are empty, so a run of removals does not shift the
    // vector each time: of 10 slots, 5 empty ones stay and a sixth triggers it. remove_if keeps
    // the rest in order, as slotOf needs.
    if (_removedSlots * 2 <= _listeners.size())
        return;
    auto emptied = [](const Slot& slot) { return !slot.listener; };
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), emptied), _listeners.end());
    _removedSlots = 0;
}

bool EventDispatcher::canRegister(EventListener* listener) const
{
    // A second registration would overwrite the node and link fields that the first one still
    // depends on.
    if (listener->_isRegistered) {
        log("Assert failed: %s", "the listener is already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("Assert failed: %s", "the listener has no callback set");
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        log("Assert failed: %s", "a listener needs a node for scene-graph priority");
        return;
    }
    if (!canRegister(listener))
        return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!listener) {
        log("Assert failed: %s", "null listener");
        return;
    }
    if (fixedPriority == 0) {
        log("Assert failed: %s", "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!canRegister(listener))
        return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 puts it after the scene-graph listeners. The pointer is returned even if
    // registration was refused.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::detach(EventListener* listener)
{
    listenersChanged();
    // A dispatch that still has this listener in its snapshot skips it from now on, because
    // isActive reads this flag.
    listener->_isRegistered = false;
    // takeOut needs the node to unlink, so it has to run before this.
    listener->_node = nullptr;
    // Gives back the references taken in the BEGAN phase; these touches send this listener nothing
    // more.
    for (Touch* t : listener->_claimedTouches)
        t->release();
    listener->_claimedTouches.clear();
    listener->release();
}

void EventDispatcher::takeOut(EventListener* listener)
{
    if (Slot* slot = slotOf(listener)) {
        slot->listener = nullptr;
        ++_removedSlots;
    }
    if (listener->_node) {
        EventListener** link = &listener->_node->_firstListener;
        while (*link && *link != listener)
            link = &(*link)->_nextOnNode;
        if (*link)
            *link = listener->_nextOnNode;
    }
    listener->_nextOnNode = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    // A listener already removed has no slot, so a second removal does nothing while the object is
    // alive.
    if (!listener || !slotOf(listener))
        return;
    takeOut(listener);
    compactListeners();
    detach(listener);
}

void EventDispatcher::removeListenersIf(const std::function<bool(const EventListener*)>& matches)
{
    // Collected first, since the walk must not see _listeners change. All are out of both indexes
    // before the first detach, so code run by a release cannot detach one a second time.
    std::vector<EventListener*> removed;
    forEachListener([&](EventListener* l) {
        if (matches(l))
            removed.push_back(l);
    });
    for (EventListener* l : removed)
        takeOut(l);
    compactListeners();
    for (EventListener* l : removed)
        detach(l);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    removeListenersIf([type](const EventListener* l) { return l->getType() == type; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    if (EventListener* first = target->_firstListener) {
        // Out of both indexes first, then detached: a listener's release may reach the dispatcher.
        target->_firstListener = nullptr;
        for (EventListener* l = first; l; l = l->_nextOnNode) {
            if (Slot* slot = slotOf(l)) {
                slot->listener = nullptr;
                ++_removedSlots;
            }
        }
        compactListeners();
        for (EventListener* l = first; l;) {
            // Read before detach, which may free l.
            EventListener* next = l->_nextOnNode;
            l->_nextOnNode = nullptr;
            detach(l);
            l = next;
        }
    }
    if (recursive) {
        // A copy, because code run while listeners are released may change the node's children.
        Vector<Node*> children = target->getChildren();
        for (Node* child : children)
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    removeListenersIf([&eventName](const EventListener* l) {
        return l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<Slot> removed;
    // Listeners registered by code that runs during the releases land in the new vector and stay.
    removed.swap(_listeners);
    _removedSlots = 0;
    // Done for all of them while every listener is still alive; detach clears _node and may free
    // them.
    for (const Slot& slot : removed)
        if (slot.listener && slot.listener->_node)
            slot.listener->_node->_firstListener = nullptr;
    for (const Slot& slot : removed) {
        if (!slot.listener)
            continue;
        slot.listener->_nextOnNode = nullptr;
        detach(slot.listener);
    }
}

// Listeners added to the node later start unpaused. The cached orders stay valid, because isActive
// tests the flag at delivery.
void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused)
{
    if (!target)
        return;
    for (EventListener* l = target->_firstListener; l; l = l->_nextOnNode)
            l->_paused = paused;
    if (recursive)
        for (Node* child : target->getChildren())
            setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || !listener->_isRegistered || listener->_node || fixedPriority == 0)
        return;
    listener->_fixedPriority = fixedPriority;
    listenersChanged();
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const
{
    for (const Slot& slot : _listeners)
        if (slot.listener && slot.listener->getListenerID() == listenerID)
            return true;
    return false;
}

// Asked right before a callback, so what an earlier callback paused, disabled or removed is
// already out.
bool EventDispatcher::isActive(const EventListener* listener) const
{
    if (!listener->_isRegistered || !listener->_isEnabled || listener->_paused)
        return false;
    return !listener->_node || listener->_node->isRunning();
}

const std::vector<EventListener*>& EventDispatcher::orderedListeners(const EventListener::ListenerID& id)
{
    // Custom event names are open-ended; a cache that grew past this is dropped and refilled.
    constexpr size_t kMaxCachedTypes = 256;
    const Node* scene = Director::getInstance()->getRunningScene();
    auto found = _orderCache.find(id);
    if (found != _orderCache.end() && found->second.sceneGraphVersion == _sceneGraphVersion &&
        found->second.listenerVersion == _listenerVersion && found->second.scene == scene)
        return found->second.listeners;
    // A stale entry is refilled in place; the limit matters just for a new id, so the 257th type
    // empties the cache first.
    if (found == _orderCache.end() && _orderCache.size() >= kMaxCachedTypes)
        _orderCache.clear();
    OrderCache& cache = _orderCache[id];
    cache.listeners = buildOrder(id);
    cache.sceneGraphVersion = _sceneGraphVersion;
    cache.listenerVersion = _listenerVersion;
    cache.scene = scene;
    return cache.listeners;
}

std::vector<EventListener*> EventDispatcher::buildOrder(const EventListener::ListenerID& id) const
{
    std::vector<EventListener*> before, graph, after;
    for (const Slot& slot : _listeners) {
        EventListener* l = slot.listener;
        // The built-in kinds share their id, so comparing addresses settles most listeners.
        if (!l || (&l->getListenerID() != &id && l->getListenerID() != id))
            continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    // Equal priorities fall back to registration order, so the result does not depend on std::sort
    // being unstable: -5 and -1 come before the graph, 1, 1 and 3 after it, with the older 1
    // first.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority
                                                      : a->_order < b->_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    if (!graph.empty()) {
        std::unordered_map<const Node*, long> index;
        Scene* scene = Director::getInstance()->getRunningScene();
        long next = 0;
        if (scene)
            indexNodes(scene, index, next);
        // Listeners of nodes outside the running scene are left out.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&index](const EventListener* l) { return index.count(l->_node) == 0; }),
                    graph.end());
        std::sort(graph.begin(), graph.end(), [&index](const EventListener* a, const EventListener* b) {
            long ia = index.at(a->_node);
            long ib = index.at(b->_node);
            // The higher index comes first; two listeners on one node run in the order they were
            // added.
            return ia != ib ? ia > ib : a->_order < b->_order;
        });
    }

    std::vector<EventListener*> all;
    all.reserve(before.size() + graph.size() + after.size());
    all.insert(all.end(), before.begin(), before.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_isEnabled || !event)
        return;
    // A callback may drop the last outside reference to the dispatcher, for example through
    // Director::destroyInstance.
    retain();
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        Snapshot snapshot(orderedListeners(listenerIDFor(event)));
        for (EventListener* l : snapshot.listeners) {
            if (!isActive(l) || !l->_onEvent)
                continue;
            event->setCurrentTarget(l->_node);
            l->_onEvent(event);
            if (event->isStopped())
                break;
        }
        event->setCurrentTarget(nullptr);
    }
    release();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    Snapshot snapshot(orderedListeners(EventListenerTouchOneByOne::LISTENER_ID));
    const EventTouch::EventCode code = event->getEventCode();
    std::vector<Touch*> touches = event->getTouches();
    for (Touch* touch : touches) {
        for (EventListener* base : snapshot.listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (code == EventTouch::EventCode::BEGAN) {
                if (!isActive(l) || !l->onTouchBegan)
                    continue;
                event->setCurrentTarget(l->_node);
                bool claimed = l->onTouchBegan(touch, event);
                // If the callback removed its own listener, detach has already given back the
                // claims, and one added now would stay retained.
                if (claimed && l->_isRegistered) {
                    touch->retain();
                    l->_claimedTouches.push_back(touch);
                }
                // Later listeners that miss the start of a touch through a swallow have no claim,
                // so they get no move or end of it either.
                if ((claimed && l->isSwallowTouches()) || event->isStopped())
                    break;
                continue;
            }
            auto claim = std::find(l->_claimedTouches.begin(), l->_claimedTouches.end(), touch);
            if (claim == l->_claimedTouches.end())
                continue;
            // The claim ends before the callback, and even for a paused listener, so removing the
            // listener in onTouchEnded does not release the touch twice.
            if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
                l->_claimedTouches.erase(claim);
                touch->release(); // the event still holds the touch
            }
            if (isActive(l)) {
                event->setCurrentTarget(l->_node);
                if (code == EventTouch::EventCode::MOVED && l->onTouchMoved)
                    l->onTouchMoved(touch, event);
                else if (code == EventTouch::EventCode::ENDED && l->onTouchEnded)
                    l->onTouchEnded(touch, event);
                else if (code == EventTouch::EventCode::CANCELLED && l->onTouchCancelled)
                    l->onTouchCancelled(touch, event);
            }
            // A swallowing listener that claimed the touch stops it here even while paused.
            if (l->isSwallowTouches() || event->isStopped())
                break;
        }
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    // The event lives on the stack, so a listener must not keep it past its callback. When this
    // returns the callbacks have run.
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

} // namespace cocos2d
