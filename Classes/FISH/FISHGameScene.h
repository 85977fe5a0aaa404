#pragma once

#include "GameHall/MinimalGameLayer.h"

// The fishing shooter table (game type 6); an empty stand-in until the game is built.
class FISHGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(FISHGameScene);
    bool init() override;
};
