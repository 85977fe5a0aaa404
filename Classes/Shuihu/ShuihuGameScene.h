#pragma once

#include "GameHall/MinimalGameLayer.h"
#include "Shuihu/IShuihuSceneCallback.h"

class SHuGameDelegate;

// The Shuihu slot game table (game type 8); an empty stand-in until the game is built.
class ShuihuGameScene : public MinimalGameLayer, public IShuihuSceneCallback {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(ShuihuGameScene);
    bool init() override;
    ~ShuihuGameScene() override;

    void onLogin() override {}
    void onRoomState() override {}
    void onPlayResult() override {}
    void onDiceResult() override {}
    void onMaliResult() override {}
    void onMaliStart() override {}
    void onPartSwitch() override {}
    void showWarning(const std::string&) override {}
    void onNotice(const std::string&, int) override {}
    void showWarningAndExit(const std::string&) override {}

private:
    SHuGameDelegate* gameDelegate = nullptr;
};
