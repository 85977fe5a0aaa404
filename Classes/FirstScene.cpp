/*
 * Builds a plain coloured scene with a centred title and returns it autoreleased, so the caller
 * must run or retain it soon.
 */
#include "FirstScene.h"

#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"

using namespace cocos2d;

// Stands in until the login screen is wired in.
Scene* createFirstScene()
{
    Scene* scene = Scene::create();
    Layer* layer = LayerColor::create(Color4B(20, 40, 60, 255));
    const Size size = Director::getInstance()->getVisibleSize();
    Label* title = Label::createWithTTF("QixGame", "", 48);
    // Without a label the scene still shows its background.
    if (title) {
        title->setPosition(size.width / 2, size.height / 2);
        layer->addChild(title);
    }
    scene->addChild(layer);
    return scene;
}
