#pragma once

#include "GameHall/MinimalGameLayer.h"

namespace SSGoo {

// The fruit machine table (game type 13); an empty stand-in until the game is built.
class SSGooGameScene : public MinimalGameLayer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(SSGooGameScene);
    bool init() override;
};

} // namespace SSGoo
