#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/RecycledBlocks.h"

namespace cocos2d {

class EventDispatcher;
class Node;
class Touch;

// A set of callbacks registered with the EventDispatcher, either with the priority of a node
// (the node's draw order; active only while the node is running) or with a fixed priority.
class EventListener : public Ref {
public:
    CC_RECYCLED_STORAGE

    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        MOUSE,
        ACCELERATION,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
        PHYSICS_CONTACT,
    };
    typedef std::string ListenerID;

    ~EventListener() override;

    // True when the callbacks needed for its type are set.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return *_listenerID; }
    bool isRegistered() const { return _isRegistered; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }

protected:
    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);
    // For the listener kinds whose id is a constant of their class: the listener points at it
    // instead of copying it (a copy is a heap allocation per listener).
    bool initWithSharedID(Type type, const ListenerID* sharedID, const std::function<void(Event*)>& callback);

    std::function<void(Event*)> _onEvent;

private:
    friend class EventDispatcher;

    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    Type _type = Type::UNKNOWN;
    ListenerID _ownID;                       // the id, unless it is shared
    const ListenerID* _listenerID = &_ownID; // the id in use
    bool _isEnabled = true;
    bool _isRegistered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long _order = 0;           // registration order, breaks ties
    EventListener* _nextOnNode = nullptr; // the node's next scene-graph listener
    std::vector<Touch*> _claimedTouches; // retained while claimed (one-by-one touch listeners)
};

} // namespace cocos2d
