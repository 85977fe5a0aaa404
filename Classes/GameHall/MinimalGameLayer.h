#pragma once

#include "2d/Layer.h"
#include "2d/Scene.h"

// The stand-in layer of a game whose table is not built yet: it says so, and its back key leads
// back to the hall, so a player who enters such a room is never stuck.
class MinimalGameLayer : public cocos2d::Layer {
public:
    static constexpr int kNoticeTag = 7001;

    void onEnter() override;
    void onExit() override;
};

// A new scene holding a fresh `T` layer (none when its init fails).
template <class T> cocos2d::Scene* createSceneWithLayer()
{
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (T* layer = T::create())
        scene->addChild(layer);
    return scene;
}
