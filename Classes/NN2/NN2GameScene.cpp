#include "NN2/NN2GameScene.h"

cocos2d::Scene* NN2GameScene::createScene() { return createSceneWithLayer<NN2GameScene>(); }

bool NN2GameScene::init()
{
    return Layer::init();
}
