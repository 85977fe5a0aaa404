#pragma once

#include "GameHall/MinimalGameLayer.h"

namespace Animal {

// The Animal wheel table (game type 10); an empty stand-in until the game is built.
class AnimalGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(AnimalGameScene);
    bool init() override;
};

} // namespace Animal
