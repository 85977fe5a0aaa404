#pragma once

#include "GameHall/MinimalGameLayer.h"

// The baccarat table (game type 7); an empty stand-in until the game is built.
class BJLGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(BJLGameScene);
    bool init() override;
};
