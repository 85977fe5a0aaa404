#pragma once

#include "GameHall/MinimalGameLayer.h"

// The San Gong table (game type 11); an empty stand-in until the game is built.
class YEGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(YEGameScene);
    bool init() override;
};
