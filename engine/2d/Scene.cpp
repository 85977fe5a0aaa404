#include "2d/Scene.h"

#include "base/Director.h"

namespace cocos2d {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene::~Scene() = default;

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
