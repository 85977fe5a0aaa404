#pragma once

#include "GameHall/MinimalGameLayer.h"

// The Texas hold'em table (game type 1); an empty stand-in until the game is built.
class DZGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(DZGameScene);
    bool init() override;
};
