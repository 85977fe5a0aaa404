#pragma once

#include "GameHall/MinimalGameLayer.h"

// The roulette table (game type 14); an empty stand-in until the game is built.
class UPGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(UPGameScene);
    bool init() override;
};
