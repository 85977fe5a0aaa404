#pragma once
// The fruit machine's scene (game type 13): the portrait window while it runs, the board and the
// menu over the one-player game frame, the jackpot requests; the delegate's reports become board
// updates and warnings.
#include "SSGoo/ISSGooSceneCallback.h"
#include "SSGoo/SSGooDelegate.h"
#include "common/Arcade/OnePlayerGameScene.h"
#include "math/Geometry.h"

namespace SSGoo {

class SSGooGameLayer;

// The window's frame and design sizes for one orientation, worked out from the screen as the
// fruit machine sets them (single precision): portrait 768 x 1136 at 85 % of the screen height,
// landscape 1136 x 640 at 85 % of the screen width.
struct WindowSizes {
    cocos2d::Size frame;
    cocos2d::Size design;
};
WindowSizes orientationSizes(bool portrait, const cocos2d::Size& screen);

class SSGooGameScene : public oneplayer::GameScene<SSGooDelegate, ISSGooSceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static SSGooGameScene* create();
    bool init() override { return cocos2d::Layer::init(); }

    SSGooGameLayer* getBoard() const { return board; }

    void onLogin() override;
    void onRoomState() override;
    void onPlayResult() override;
    void onDoubleUpResult() override;
    void onJackpot() override;
    void onPlayRefused(const std::string& text) override;
    void onDoubleUpRefused(const std::string& text) override;
    bool acceptsPlayResult() const override;
    bool acceptsDoubleUpResult() const override;

    static void switchOrientation(bool portrait);
    void playBackgroundMusic(int n);

protected:
    void buildScene() override;
    void beforeConnect() override { switchOrientation(true); }
    void beforeLeave() override { switchOrientation(false); }

private:
    void startJackpotTimer();

    SSGooGameLayer* board = nullptr;
};

} // namespace SSGoo
