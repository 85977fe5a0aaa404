#include "YE/YEGameScene.h"

cocos2d::Scene* YEGameScene::createScene() { return createSceneWithLayer<YEGameScene>(); }

bool YEGameScene::init()
{
    return Layer::init();
}
