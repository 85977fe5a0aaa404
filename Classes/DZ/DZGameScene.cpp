#include "DZ/DZGameScene.h"

cocos2d::Scene* DZGameScene::createScene() { return createSceneWithLayer<DZGameScene>(); }

bool DZGameScene::init()
{
    return Layer::init();
}
