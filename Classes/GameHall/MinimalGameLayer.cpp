#include "GameHall/MinimalGameLayer.h"

#include "GameHall/LoadingScene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"

using namespace cocos2d;

void MinimalGameLayer::onEnter()
{
    Layer::onEnter();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_ESCAPE)
            Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MinimalGameLayer::onExit()
{
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}
