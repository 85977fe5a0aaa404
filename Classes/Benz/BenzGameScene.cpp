#include "Benz/BenzGameScene.h"

namespace Benz {

cocos2d::Scene* BenzGameScene::createScene() { return createSceneWithLayer<BenzGameScene>(); }

bool BenzGameScene::init()
{
    return Layer::init();
}

} // namespace Benz
