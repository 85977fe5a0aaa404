#pragma once

#include "GameHall/MinimalGameLayer.h"

// The Niu Niu table (game type 5); an empty stand-in until the game is built.
class NNGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(NNGameScene);
    bool init() override;
};
