/*
 * Keeps the scene tree: it owns and orders children, passes colour and opacity down, spreads
 * enter, exit and cleanup through a subtree, and draws it. Adding links a child and enters it at
 * once under a running parent; removing exits it, optionally cleans it up, unlinks it and then
 * erases it from the list. Life cycle calls walk a copy of the children because callbacks may
 * change the tree. Adding, sorting and drawing note each child's index, which lets a removal find
 * it quickly. The walk count, the kept children and the arrival counter are shared by all nodes
 * without locks, so the tree belongs to one thread.
 */
#include "2d/Node.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"

#include "actions/ActionManager.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace cocos2d {

namespace {
// Numbers are shared by all parents and only their order matters: among siblings of equal z, the
// higher number is drawn later.
unsigned int nextOrderOfArrival()
{
    static unsigned int counter = 0;
    return ++counter;
}

// The walks over a node's children ask for the nodes some turns ahead: chasing the pointers of an
// array of nodes is what the hardware cannot foresee, and a big scene does not fit in the cache.
constexpr size_t kFetchAhead = 8;
// A child's timers and listeners, needed by its turn, are asked for once the child itself is in.
constexpr size_t kFetchOwnedAhead = 4;

// About the size of a timer (private to the scheduler).
constexpr size_t kTimerBytes = 160;

// Touches one address per 64 bytes, so 160 bytes take three prefetches, at offsets 0, 64 and 128.
// A prefetch is only a hint and changes no data.
inline void prefetchBytes(const void* object, size_t bytes)
{
    const char* p = static_cast<const char*>(object);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(p + offset);
}

// While walks over children run, the children their parents let go are kept here until the
// outermost walk ends, so the walks' lists of children stay valid without holding each child.
int g_childWalks = 0;
std::vector<Node*>& keptUntilWalksEnd()
{
    static std::vector<Node*> kept;
    return kept;
}
} // namespace

void Node::prefetchLifecycleFields(const Node* node)
{
    // The fields the life cycle reads are the node's first 128 bytes (two or three cache lines).
    const char* p = reinterpret_cast<const char*>(node);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    // The last byte matters when the node does not start on a cache line: starting 32 bytes into
    // one, its first 128 bytes reach into a third line.
    __builtin_prefetch(p + 127);
}

// Reads the node's own fields to find what it owns, so it runs four turns ahead, when the node
// itself was already requested eight turns ahead.
void Node::prefetchOwned(const Node* node)
{
    // Removing a listener or a timer reads all of it (its destructor included).
    if (const EventListener* l = node->_firstListener)
        prefetchBytes(l, sizeof(EventListenerTouchOneByOne));
    if (const SchedulerTimer* t = node->_schedulerEntries.timers)
        prefetchBytes(t, kTimerBytes);
}

// Takes an extra reference that the outermost forEachChildOfNow gives back. Outside a walk no list
// copy can point to the child, so nothing is kept.
void Node::keepDuringWalks(Node* child)
{
    if (g_childWalks == 0)
        return;
    child->retain();
    keptUntilWalksEnd().push_back(child);
}

// The director must already have a scheduler and an event dispatcher; only the action manager may
// be null. Retaining them lets the destructor still use them.
Node::Node()
{
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _scheduler->retain();
    _eventDispatcher = director->getEventDispatcher();
    _eventDispatcher->retain();
    _actionManager = director->getActionManager();
    if (_actionManager)
        _actionManager->retain();
}

Node::~Node()
{
    CC_SAFE_RELEASE(_userObject);
    if (_physicsBody) {
        _physicsBody->setNode(nullptr);
        if (PhysicsWorld* world = _physicsBody->getWorld())
            world->removeBody(_physicsBody);
        _physicsBody->release();
        _physicsBody = nullptr;
    }
    // A child that someone else retains outlives this node and must not keep a pointer to it.
    _children.clearEach([](Node* child) { child->_parent = nullptr; });

    // These calls use the retained managers, so they come before the releases below.
    _eventDispatcher->removeEventListenersForTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
    }
    _eventDispatcher->release();
    _scheduler->release();
}

Node* Node::create()
{
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

std::string Node::getDescription() const
{
    char buf[64];
    std::snprintf(buf, sizeof(buf), "<Node | Tag = %d>", _tag);
    return buf;
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log("Assert failed: %s", "child must not be null");
        return;
    }
    // Set before the insert, since a running parent calls the child's onEnter from there and that
    // code may read the tag.
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) {
        log("Assert failed: %s", "child must not be null");
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
}

// Links the child at the end of the list and brings it up to the parent's running state. A refused
// child leaves the tree unchanged.
void Node::insertChild(Node* child, int z)
{
    if (child->_parent) {
        log("Assert failed: %s", "child already added. It can't be added again");
        return;
    }
    if (child == this) {
        log("Assert failed: %s", "a node cannot be its own child");
        return;
    }
    // Making an ancestor a child would close a loop, and walks up the parents, such as getScene,
    // would never end.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log("Assert failed: %s", "a node cannot be added below itself");
            return;
        }
    }
    _reorderChildDirty = true;
    _eventDispatcher->setSceneGraphDirty();
    _children.pushBack(child);
    child->noteIndex(_children.size() - 1, _childRemovals);
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    child->setParent(this);

    if (_running) {
        child->onEnter();
        // While the parent's own transition is still running, the child gets this call later from
        // the parent's walk.
        if (_isTransitionFinished)
            child->onEnterTransitionDidFinish();
    }
    if (_cascadeColorEnabled)
        child->updateDisplayedColor(_displayedColor);
    if (_cascadeOpacityEnabled)
        child->updateDisplayedOpacity(_displayedOpacity);
}

Node* Node::getChildByTag(int tag) const
{
    // This is the tag of a node that was never given one, so a search for it would match an
    // arbitrary child.
    if (tag == INVALID_TAG)
        return nullptr;
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    // Screens find their layout's children by name; a missing one is a layout fault worth a line.
    static std::set<std::string> reported;
    // Each pair of parent and child name is logged once. After 1000 pairs the size test stops both
    // the logging and the growth of the set.
    if (reported.size() < 1000 && reported.insert(_name + "/" + name).second)
        log("no child named \"%s\" under \"%s\"", name.c_str(), _name.c_str());
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    // Gives null when the topmost node is not a Scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const
{
    if (!_visible || depth <= 0)
        return;
    // A plain node has no label of its own to report and only passes the call on. With depth 2 the
    // children get 1 and the grandchildren 0, which ends the walk.
    for (const Node* child : _children)
        child->forEachShownLabel(visit, depth - 1);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so the node may be gone once this returns.
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this || _children.empty())
        return;
    ssize_t index = childIndex(child);
    if (index >= 0)
        detachChild(child, index, cleanup);
}

// Searches only the places the child can have moved to since its index was noted. Noted at 10 when
// the parent had removed 3 children, with 5 removed now, it lies between 8 and 10.
ssize_t Node::childIndex(const Node* child) const
{
    const ssize_t count = _children.size();
    if (count == 0)
        return -1;
    Node* const* children = &*_children.begin();
    const ssize_t hint = std::min<ssize_t>(static_cast<ssize_t>(child->_indexInParent), count - 1);
    // Unsigned subtraction stays right when the removal counter wraps past zero.
    const ssize_t moved = static_cast<ssize_t>(_childRemovals - child->_removalsAtIndex);
    for (ssize_t i = std::max<ssize_t>(0, hint - moved); i <= hint; ++i)
        if (children[i] == child)
            return i;
    for (ssize_t i = 0; i < count; ++i) // the children were changed some other way
        if (children[i] == child)
            return i;
    return -1;
}

void Node::detachChild(Node* child, ssize_t index, bool doCleanup)
{
    // Keep the child alive until it is fully detached: its exit code may drop other references.
    child->retain();
    // Exit and cleanup run while the parent link is still set, so the child's code can reach its
    // parent and scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup)
        child->cleanup();
    child->setParent(nullptr);
    _eventDispatcher->setSceneGraphDirty();
    // The exit code may have changed the children.
    if (_children.at(index) != child)
        index = childIndex(child);
    // The index is -1 when the exit code already took the child out of the list.
    if (index >= 0) {
        keepDuringWalks(child);
        _children.erase(index);
        // Siblings behind the gap moved one place forward; the count lets childIndex allow for
        // that without renumbering them.
        ++_childRemovals;
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool doCleanup)
{
    // Exit code may add or remove children during the loop. Those added meanwhile are not in this
    // copy and stay.
    Vector<Node*> children = _children;
    for (Node* child : children) {
        // An earlier sibling's exit code may have removed this child or moved it to another
        // parent.
        if (child->_parent != this)
            continue;
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (doCleanup)
            child->cleanup();
        child->setParent(nullptr);
        _eventDispatcher->setSceneGraphDirty();
        keepDuringWalks(child);
        _children.eraseObject(child);
        ++_childRemovals;
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this)
        return;
    _reorderChildDirty = true;
    _eventDispatcher->setSceneGraphDirty();
    // The fresh number puts the child last among those of equal z: with A, B and C all at 0,
    // reordering A to 0 draws B, C, A.
    child->_orderOfArrival = nextOrderOfArrival();
    child->_localZOrder = localZOrder;
}

void Node::setLocalZOrder(int localZOrder)
{
    // Setting the same z keeps the place among equals, whereas reorderChild would move the node
    // behind them.
    if (localZOrder == _localZOrder)
        return;
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    else
        _localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    // Sorting can move a child towards the back too, which the removal count cannot account for,
    // so the indices are noted anew.
    for (ssize_t i = 0; i < _children.size(); ++i)
        _children.at(i)->noteIndex(i, _childRemovals);
    _reorderChildDirty = false;
}

// ---- opacity and colour ----

GLubyte Node::inheritedOpacity() const
{
    return _parent && _parent->isCascadeOpacityEnabled() ? _parent->getDisplayedOpacity() : 255;
}

Color3B Node::inheritedColor() const
{
    return _parent && _parent->isCascadeColorEnabled() ? _parent->getDisplayedColor() : Color3B::WHITE;
}

void Node::setOpacity(GLubyte opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

void Node::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // The product is computed as int, so it does not overflow: 128 under a parent at 128 gives
    // 16384 / 255, cut to 64.
    _displayedOpacity = static_cast<GLubyte>(_realOpacity * parentOpacity / 255);
    updateColor();
    if (_cascadeOpacityEnabled)
        for (Node* child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateDisplayedOpacity(inheritedOpacity());
    } else {
        disableCascadeOpacity();
    }
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    // The children still show values scaled by this node; a parent value of 255 gives them back
    // their own.
    for (Node* child : _children)
        child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color)
{
    _displayedColor = _realColor = color;
    updateDisplayedColor(inheritedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is scaled like opacity: 200 under a parent channel of 100 gives 78.
    _displayedColor.r = static_cast<GLubyte>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<GLubyte>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<GLubyte>(_realColor.b * parentColor.b / 255);
    updateColor();
    if (_cascadeColorEnabled)
        for (Node* child : _children)
            child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    if (enabled) {
        updateDisplayedColor(inheritedColor());
    } else {
        disableCascadeColor();
    }
}

void Node::disableCascadeColor()
{
    _displayedColor = _realColor;
    // White multiplies by 255 / 255, which leaves each child its own colour.
    for (Node* child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
}

// ---- life cycle ----

template <class F, class Ahead>
void Node::forEachChildOfNow(F&& f, Ahead&& ahead)
{
    if (_children.empty())
        return;
    // The children of now: a call may remove or add children. Those removed stay alive until the
    // walks end (see keepDuringWalks), so the list needs no reference of its own to each child.
    std::vector<Node*> children(_children.begin(), _children.end());
    const size_t count = children.size();
    // Walks nest, as a child's onEnter walks its own children, so only the return to zero means no
    // list copy is in use.
    ++g_childWalks;
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count)
            prefetchLifecycleFields(children[i + kFetchAhead]);
        if (i + kFetchOwnedAhead < count)
            ahead(children[i + kFetchOwnedAhead]);
        f(children[i]);
    }
    if (--g_childWalks == 0 && !keptUntilWalksEnd().empty()) {
        std::vector<Node*> kept;
        // Emptied before releasing, because a release can destroy a node whose destructor starts
        // another walk and adds to the list.
        kept.swap(keptUntilWalksEnd());
        for (Node* child : kept)
            child->release();
    }
}

template <class F>
void Node::forEachChildOfNow(F&& f)
{
    forEachChildOfNow(std::forward<F>(f), [](const Node*) {});
}

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody)
        return;
    if (body) {
        // Retained before the previous owner lets go, since that owner may hold the last
        // reference.
        body->retain();
        if (Node* previous = body->getNode())
            previous->setPhysicsBody(nullptr);
    }
    if (PhysicsBody* old = _physicsBody) {
        _physicsBody = nullptr;
        if (PhysicsWorld* world = old->getWorld())
            world->removeBody(old);
        old->setNode(nullptr);
        old->release();
    }
    _physicsBody = body;
    if (!body)
        return;
    body->setNode(this);
    joinPhysicsWorld();
}

void Node::joinPhysicsWorld()
{
    // A node that is not running does nothing here; onEnter calls this again once it runs.
    if (!_physicsBody || !_running)
        return;
    if (Scene* scene = getScene())
        if (PhysicsWorld* world = scene->getPhysicsWorld())
            world->addBody(_physicsBody);
}

void Node::onEnter()
{
    _isTransitionFinished = false;
    // Set before the walk, so that a child added by another child's onEnter is entered by
    // insertChild, being absent from the walk's copy.
    _running = true;
    joinPhysicsWorld();
    forEachChildOfNow([this](Node* child) {
        // Skips children that were removed meanwhile or have already been entered.
        if (child->_parent == this && !child->_running)
            child->onEnter();
    });
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    // Set first, so that children added during the walk get this call from insertChild.
    _isTransitionFinished = true;
    forEachChildOfNow([this](Node* child) {
        if (child->_parent == this)
            child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart()
{
    forEachChildOfNow([this](Node* child) {
        if (child->_parent == this)
            child->onExitTransitionDidStart();
    });
}

void Node::onExit()
{
    pause();
    // Cleared before the walk, so that a child added by exit code is not entered under a parent
    // that is leaving.
    _running = false;
    if (_physicsBody)
        if (PhysicsWorld* world = _physicsBody->getWorld())
            world->removeBody(_physicsBody);
    forEachChildOfNow(
        [this](Node* child) {
            if (child->_parent == this && child->_running)
                child->onExit();
        },
        prefetchOwned);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    // There is no parent test here: a child that an earlier sibling's cleanup removed is still
    // cleaned up, and the walk keeps it alive until then.
    forEachChildOfNow([](Node* child) { child->cleanup(); }, prefetchOwned);
}

// ---- drawing ----

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    AffineTransform transform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    // Must come before the loops, which rely on children with negative z standing first.
    sortAllChildren();
    // Both loops share this index: with z values -1, 0 and 2, the first loop draws one child, then
    // the node draws itself, and the second loop draws the other two.
    ssize_t i = 0;
    const ssize_t count = _children.size();
    for (; i < count; ++i) {
        Node* child = _children.at(i);
        if (child->_localZOrder >= 0)
            break;
        child->noteIndex(i, _childRemovals);
        child->visit(renderer, transform, parentFlags);
    }
    draw(renderer, transform, parentFlags);
    // The size is checked again each turn because drawing may have removed children since the
    // count was taken.
    for (; i < count && i < _children.size(); ++i) {
        Node* child = _children.at(i);
        child->noteIndex(i, _childRemovals);
        child->visit(renderer, transform, parentFlags);
    }
}

// A plain node has no picture of its own and only groups its children.
void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

} // namespace cocos2d
