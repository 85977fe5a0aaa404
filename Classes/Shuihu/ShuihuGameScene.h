#pragma once

#include "GameHall/MinimalGameLayer.h"

class SHuGameDelegate;

// The Shuihu slot game table (game type 8); an empty stand-in until the game is built.
class ShuihuGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(ShuihuGameScene);
    bool init() override;
    ~ShuihuGameScene() override;

private:
    SHuGameDelegate* gameDelegate = nullptr;
};
