#include "FISH/FISHGameScene.h"

cocos2d::Scene* FISHGameScene::createScene() { return createSceneWithLayer<FISHGameScene>(); }

bool FISHGameScene::init()
{
    return Layer::init();
}
