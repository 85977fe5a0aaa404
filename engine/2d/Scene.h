#pragma once

#include "2d/Node.h"

#include <memory>

namespace cocos2d {

class PhysicsWorld;

// The root of a running node tree. Its content size is the window (design) size and its position
// refers to its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    // A scene with a physics world (see PhysicsWorld), which lives and dies with the scene.
    static Scene* createWithPhysics();

    bool init() override;
    virtual bool initWithSize(const Size& size);
    virtual bool initWithPhysics();
    // The scene's world; null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }
    Scene* getScene() const override { return const_cast<Scene*>(this); }
    // Called by the Director once per frame for the running scene, after the actions; a scene with
    // a physics world steps it here.
    virtual void stepPhysics(float dt);
    // Draws the world's shapes over the scene when its debug drawing is on.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    Scene();

public:
    ~Scene() override;

protected:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace cocos2d
