#pragma once
// The roulette's scene (game type 14): the board and the menu over the one-player game frame; the
// delegate's reports become board updates and warnings.
#include "UP/IUPUISceneCallback.h"
#include "UP/UPGameDelegate.h"
#include "common/Arcade/OnePlayerGameScene.h"

class UPGameLayer;

class UPGameScene : public oneplayer::GameScene<UPGameDelegate, IUPUISceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static UPGameScene* create();
    bool init() override { return cocos2d::Layer::init(); }

    UPGameLayer* getBoard() const { return board; }

    void onLogin() override;
    void onRoomState() override;
    void onPlayResult() override;
    void onGoldUpdate() override;
    void onPlayRefused(const std::string& text) override;

protected:
    void buildScene() override;
    void beforeLeave() override;

private:
    UPGameLayer* board = nullptr;
};
