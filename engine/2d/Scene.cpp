/*
 * Sets up the root node of a scene: its size, its anchor behaviour and an optional physics world.
 * create() and createWithPhysics() take the window size from the Director, createWithSize() the
 * caller's. stepPhysics() and visit() share the world the scene owns, and both skip it when it is
 * null.
 */
#include "2d/Scene.h"

#include "base/Director.h"
#include "physics/PhysicsWorld.h"

namespace cocos2d {

Scene::Scene()
{
    // The middle anchor stays the pivot for scaling and rotation, while the position still places
    // the bottom-left corner.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

// The world goes first: it lets go of its bodies while their nodes still exist.
Scene::~Scene() { _physicsWorld.reset(); }

Scene* Scene::createWithPhysics()
{
    Scene* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// Not through the virtual init: a scene's own init may call this.
bool Scene::initWithPhysics()
{
    if (!Scene::initWithSize(Director::getInstance()->getWinSize()))
        return false;
    // A repeated call keeps the existing world and the bodies in it.
    if (!_physicsWorld)
        _physicsWorld.reset(new PhysicsWorld(this));
    return true;
}

void Scene::stepPhysics(float dt)
{
    if (_physicsWorld)
        _physicsWorld->step(dt);
}

void Scene::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    // The nodes are visited first so that the debug shapes land on top of them.
    Node::visit(renderer, parentTransform, parentFlags);
    if (_physicsWorld && _visible)
        _physicsWorld->debugDraw(renderer, parentTransform);
}

Scene* Scene::create()
{
    Scene* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* Scene::createWithSize(const Size& size)
{
    Scene* scene = new Scene();
    if (scene->initWithSize(size)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size)
{
    setContentSize(size);
    return true;
}

} // namespace cocos2d
