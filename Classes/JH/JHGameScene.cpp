#include "JH/JHGameScene.h"

cocos2d::Scene* JHGameScene::createScene() { return createSceneWithLayer<JHGameScene>(); }

bool JHGameScene::init()
{
    return Layer::init();
}
