#pragma once

#include "GameHall/MinimalGameLayer.h"

namespace Benz {

// The Benz wheel table (game type 9); an empty stand-in until the game is built.
class BenzGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(BenzGameScene);
    bool init() override;
};

} // namespace Benz
