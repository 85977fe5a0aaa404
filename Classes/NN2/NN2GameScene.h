#pragma once

#include "GameHall/MinimalGameLayer.h"

// The hundred-player Niu Niu table (game type 12); an empty stand-in until the game is built.
class NN2GameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(NN2GameScene);
    bool init() override;
};
