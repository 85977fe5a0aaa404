#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

#include "base/Macros.h"
#include "base/RecycledBlocks.h"
#include "base/SchedulerTarget.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

class Action;
class ActionManager;
class PhysicsBody;
class EventDispatcher;
class EventListener;
class Label;
class Renderer;
class Scene;
class Scheduler;
class Touch;

enum {
    kCCNodeTagInvalid = -1,
};

// A scene-graph element: a transform, children drawn in order of local z then insertion, and the
// running state that gates its timers, actions and scene-graph event listeners.
//
// Geometry: the anchor point (a fraction of the content size) is the point that `position` places
// in the parent and the centre of scale, rotation and skew. With ignore-anchor set (layers and
// scenes), `position` places the bottom-left corner instead; scale and rotation still pivot on the
// anchor. Rotation is in degrees, clockwise.
class Node : public Ref {
public:
    CC_RECYCLED_STORAGE

    static const int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Direct children only; the first match, null if none.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const { return static_cast<T>(getChildByName(name)); }
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }
    // The scene this node belongs to, if any.
    virtual Scene* getScene() const;
    // Calls `visit` for every shown label drawn as part of this node, down to `depth` levels
    // below it: its children's and, in a widget, its renderers' (a title, a text's letters).
    // Hidden nodes and what they hold are left out.
    virtual void forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const;

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders the children by local z, then insertion (stable); done lazily before drawing.
    virtual void sortAllChildren();

    virtual void setLocalZOrder(int localZOrder);
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual void setZOrder(int z) { setLocalZOrder(z); }
    virtual int getZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    virtual void setTag(int tag) { _tag = tag; }
    virtual int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getName() const { return _name; }

    // Geometry
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y);
    virtual const Vec2& getPosition() const { return _position; }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    virtual float getPositionX() const { return _position.x; }
    virtual float getPositionY() const { return _position.y; }
    // Position as a fraction of the parent's content size.
    virtual void setNormalizedPosition(const Vec2& position);
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual void setScaleZ(float scaleZ) { _scaleZ = scaleZ; }
    // The x scale; equal to the y scale when one scale was set.
    virtual float getScale() const;
    virtual float getScaleX() const { return _scaleX; }
    virtual float getScaleY() const { return _scaleY; }
    virtual float getScaleZ() const { return _scaleZ; }

    virtual void setRotation(float degrees);
    virtual float getRotation() const;
    virtual void setRotationSkewX(float degrees);
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual void setRotationSkewY(float degrees);
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    // x and y turn the node about its horizontal and vertical axes (shown flattened), z as setRotation.
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const;
    virtual void setSkewX(float degrees);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float degrees);
    virtual float getSkewY() const { return _skewY; }

    virtual void setVisible(bool visible) { _visible = visible; }
    virtual bool isVisible() const { return _visible; }

    // Opacity and colour; the displayed values include the parents' when cascading is on.
    virtual void setOpacity(GLubyte opacity);
    virtual GLubyte getOpacity() const { return _realOpacity; }
    virtual GLubyte getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setOpacityModifyRGB(bool value) { _opacityModifyRGB = value; }
    virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // Transforms and conversions ("world" is the running scene's space, i.e. design coordinates).
    virtual Rect getBoundingBox() const;
    virtual const AffineTransform& getNodeToParentAffineTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    AffineTransform nodeToParentTransform() const { return getNodeToParentAffineTransform(); }
    AffineTransform nodeToWorldTransform() const { return getNodeToWorldAffineTransform(); }
    AffineTransform worldToNodeTransform() const { return getWorldToNodeAffineTransform(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // Life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops the actions and timers of this subtree and removes its event listeners.
    virtual void cleanup();
    virtual bool isRunning() const { return _running; }

    // Timers (see Scheduler for the timing rules); they run only while the node is running.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    // Also stops the per-frame update.
    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Actions
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's timers and actions.
    virtual void pause();
    virtual void resume();

    virtual void setUserData(void* userData) { _userData = userData; }
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    // Retained.
    // The node's hit shapes in its scene's physics world (see PhysicsBody). The node retains the
    // body; null takes it off. A body moved to this node leaves the node it was on.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    virtual void setUserObject(Ref* userObject);
    virtual Ref* getUserObject() { return _userObject; }
    virtual const Ref* getUserObject() const { return _userObject; }

    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual const Scheduler* getScheduler() const { return _scheduler; }
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual const ActionManager* getActionManager() const { return _actionManager; }

    // Drawing: visit sorts the children, visits those with z < 0, draws this node, then visits the
    // rest; an invisible node and its subtree are skipped.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    virtual std::string getDescription() const;

protected:
    Node();

public:
    ~Node() override;

protected:

    // Called after the displayed colour or opacity changed; drawing nodes refresh their vertices here.
    virtual void updateColor() {}
    void insertChild(Node* child, int z);
    // Calls f for each child there is when it is called (see Node.cpp), and ahead(child) a few
    // children before f reaches it.
    template <class F, class Ahead>
    void forEachChildOfNow(F&& f, Ahead&& ahead);
    template <class F>
    void forEachChildOfNow(F&& f);
    // A parent letting go of a child while walks over children run keeps it until they end.
    static void keepDuringWalks(Node* child);
    static void prefetchLifecycleFields(const Node* node);
    static void prefetchOwned(const Node* node);
    void detachChild(Node* child, ssize_t index, bool cleanup);
    // The child's place among the children, -1 when it is not one; starts from where the child
    // was last seen (see _indexInParent), so removing a bullet from a layer of hundreds does not
    // walk them.
    ssize_t childIndex(const Node* child) const;
    void noteIndex(ssize_t index, unsigned int parentRemovals)
    {
        _indexInParent = static_cast<unsigned int>(index);
        _removalsAtIndex = parentRemovals;
    }
    void setTransformDirty();
    void joinPhysicsWorld();
    void disableCascadeOpacity();
    void disableCascadeColor();
    // What the parent passes down: its displayed opacity or colour when it cascades, else full.
    GLubyte inheritedOpacity() const;
    Color3B inheritedColor() const;

    // What adding, removing, entering, leaving and cleaning up read, kept together in the first
    // 128 bytes: a scene's teardown walks every node several times.
    Node* _parent = nullptr;
    Vector<Node*> _children;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    PhysicsBody* _physicsBody = nullptr;
    // The node's first scene-graph listener; the dispatcher chains the others from it.
    EventListener* _firstListener = nullptr;
    // Its timers, update and paused flag, kept by its scheduler.
    SchedulerTargetEntries _schedulerEntries;
    int _localZOrder = 0;
    unsigned int _orderOfArrival = 0;
    // Where the node was in its parent's children when last added, sorted or drawn, and the
    // parent's count of removed children then: each removal since moved it at most one place
    // towards the front, so it lies within that many places before its index.
    unsigned int _indexInParent = 0;
    unsigned int _removalsAtIndex = 0;
    unsigned int _childRemovals = 0; // children this node let go of, ever (wraps)
    bool _running = false;
    bool _isTransitionFinished = false;
    bool _reorderChildDirty = false;
    bool _visible = true;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    Ref* _userObject = nullptr;
    float _globalZOrder = 0.0f;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _scaleZ = 1.0f;
    float _rotationX = 0.0f; // about the horizontal axis (3D)
    float _rotationY = 0.0f; // about the vertical axis (3D)
    float _rotationZ_X = 0.0f;
    float _rotationZ_Y = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;

    GLubyte _realOpacity = 255;
    GLubyte _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _opacityModifyRGB = false;

    void* _userData = nullptr;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

private:
    friend class EventDispatcher;
    friend class Scheduler;
    CC_DISALLOW_COPY_AND_ASSIGN(Node);
};

} // namespace cocos2d
