#pragma once

#include "GameHall/MinimalGameLayer.h"

// The show hand table (game type 2); an empty stand-in until the game is built.
class SHGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(SHGameScene);
    bool init() override;
};
