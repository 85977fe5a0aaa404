#pragma once

#include "GameHall/MinimalGameLayer.h"

// The Zha Jin Hua table (game type 4); an empty stand-in until the game is built.
class JHGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(JHGameScene);
    bool init() override;
};
