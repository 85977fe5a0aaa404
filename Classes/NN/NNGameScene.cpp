#include "NN/NNGameScene.h"

cocos2d::Scene* NNGameScene::createScene() { return createSceneWithLayer<NNGameScene>(); }

bool NNGameScene::init()
{
    return Layer::init();
}
