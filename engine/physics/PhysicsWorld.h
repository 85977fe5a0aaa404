#pragma once
#include "math/AffineTransform.h"
#include "math/Vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct cpSpace;

namespace cocos2d {

class DrawNode;
class PhysicsBody;
class PhysicsContact;
class PhysicsShape;
class Renderer;
class Scene;

// The hit-testing world of one scene (Scene::createWithPhysics), destroyed with it.
//
// Stepped once per frame by the Director through Scene::stepPhysics, after timers and actions, on
// the main thread: every body first takes its node's scene position and rotation, then the
// overlapping pairs are found and the contact listeners are called (see
// EventListenerPhysicsContact). A paused director steps nothing. Contacts of one step come in
// the same order from run to run (by the order the shapes were made).
//
// Bodies are node-driven and every shape is a sensor: nothing is simulated or pushed, so gravity
// is stored for callers that set it but moves nothing. Default gravity: (0, -98).
//
// Changing the world from a contact callback is safe. Bodies that join or leave during a step
// (a node added, removed, freed) take effect after it; a body whose node left or was freed gets
// no further callbacks in that step, and its pairs end without a separate. The nodes of the pair
// being delivered are kept alive until the call returns, even when the scene held the last
// reference.
class PhysicsWorld {
public:
    enum DebugDrawMask : int { DEBUGDRAW_NONE = 0, DEBUGDRAW_SHAPE = 1, DEBUGDRAW_ALL = 0xffff };

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const { return _scene; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }

    // DEBUGDRAW_ALL outlines every shape over the scene; DEBUGDRAW_NONE (the default) draws nothing.
    void setDebugDrawMask(int mask) { _debugDrawMask = mask; }
    int getDebugDrawMask() const { return _debugDrawMask; }

    // Bodies in the world now (joined and not left), in the order they joined.
    std::vector<PhysicsBody*> getAllBodies() const;

    void step(float dt);
    void debugDraw(Renderer* renderer, const AffineTransform& sceneTransform);

    // Called by nodes as they enter and leave their scene.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    // Called by a body in the world that got a shape.
    void shapeAdded(PhysicsBody* body, PhysicsShape* shape);

private:
    struct Pair {
        PhysicsShape* a; // as the world found them
        PhysicsShape* b;
    };
    struct PairState {
        PhysicsShape* a;
        PhysicsShape* b;
        bool accepted;
    };
    using PairKey = std::pair<unsigned long, unsigned long>;
    static PairKey keyOf(const PhysicsShape* a, const PhysicsShape* b);

    void join(PhysicsBody* body);
    void leave(PhysicsBody* body);
    void dropPairsOf(const PhysicsBody* body);
    bool deliver(PhysicsContact& contact, int code);
    bool isDeliverable(const PhysicsShape* shape) const;
    void applyPending();
    friend void recordFoundPair(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b);

    Scene* _scene; // owns the world
    cpSpace* _space = nullptr;
    Vec2 _gravity{0.0f, -98.0f};
    int _debugDrawMask = DEBUGDRAW_NONE;
    std::vector<PhysicsBody*> _bodies;  // retained, in join order
    std::vector<PhysicsBody*> _joining; // retained, join after the step
    std::vector<PhysicsBody*> _leaving; // retained, leave after the step
    std::vector<PhysicsBody*> _reshaped; // in the world, got shapes during the step
    std::map<PairKey, PairState> _pairs; // pairs overlapping at the last step
    std::vector<Pair> _found;            // pairs found in the running step
    bool _stepping = false;
    DrawNode* _debugNode = nullptr;
};

} // namespace cocos2d
