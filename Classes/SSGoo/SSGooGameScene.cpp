#include "SSGoo/SSGooGameScene.h"

namespace SSGoo {

cocos2d::Scene* SSGooGameScene::createScene() { return createSceneWithLayer<SSGooGameScene>(); }

bool SSGooGameScene::init()
{
    return Layer::init();
}

} // namespace SSGoo
