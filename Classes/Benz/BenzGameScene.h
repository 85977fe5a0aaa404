#pragma once
// The Benz wheel (game type 9): the board, the result panel and the menu, fed by the delegate's
// reports; it starts the car run on a result, opens the panel when the car has stopped and gives
// the board back afterwards.
#include "Benz/BenzDelegate.h"
#include "Benz/IBenzSceneCallback.h"
#include "common/Arcade/OnePlayerGameScene.h"

namespace Benz {

class BenzGameLayer;
class BenzResultLayer;

class BenzGameScene : public oneplayer::GameScene<BenzDelegate, IBenzSceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static BenzGameScene* create();

    void onLogin() override;
    void onRoomState() override;
    void onPlayResult() override;
    void onPlayRefused() override;
    // One run at a time: a result is taken only while no round is shown.
    bool acceptsPlayResult() const override;

    // The car has stopped: the result panel opens.
    void showResult();
    // The result time is up or the close button was pressed; runs once per result.
    void closeResult();
    // The hover and the music come back.
    void resumeBoard();

    BenzGameLayer* getBoard() const { return board; }
    BenzResultLayer* getResultLayer() const { return resultLayer; }

private:
    void buildScene() override;

    BenzGameLayer* board = nullptr;
    BenzResultLayer* resultLayer = nullptr;
    bool resultOpen = false;
    bool resumed = true;
};

} // namespace Benz
