#include "UP/UPGameScene.h"

cocos2d::Scene* UPGameScene::createScene() { return createSceneWithLayer<UPGameScene>(); }

bool UPGameScene::init()
{
    return Layer::init();
}
