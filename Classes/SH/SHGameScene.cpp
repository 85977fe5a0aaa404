#include "SH/SHGameScene.h"

cocos2d::Scene* SHGameScene::createScene() { return createSceneWithLayer<SHGameScene>(); }

bool SHGameScene::init()
{
    return Layer::init();
}
