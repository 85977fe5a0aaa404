#include "BJL/BJLGameScene.h"

cocos2d::Scene* BJLGameScene::createScene() { return createSceneWithLayer<BJLGameScene>(); }

bool BJLGameScene::init()
{
    return Layer::init();
}
