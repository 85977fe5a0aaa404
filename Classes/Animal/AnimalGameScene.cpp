#include "Animal/AnimalGameScene.h"

namespace Animal {

cocos2d::Scene* AnimalGameScene::createScene() { return createSceneWithLayer<AnimalGameScene>(); }

bool AnimalGameScene::init()
{
    return Layer::init();
}

} // namespace Animal
