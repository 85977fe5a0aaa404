#pragma once
// The Animal wheel (game type 10): the board, the mask, the result panel and the menu, fed by the
// delegate's reports.
#include "Animal/AnimalDelegate.h"
#include "Animal/IAnimalSceneCallback.h"
#include "common/Arcade/OnePlayerGameScene.h"

namespace Animal {

class AnimalGameLayer;
class AnimalMaskLayer;
class AnimalResultLayer;

class AnimalGameScene : public oneplayer::GameScene<AnimalDelegate, IAnimalSceneCallback> {
public:
    static cocos2d::Scene* createScene();
    static AnimalGameScene* create();

    void onLogin() override;
    void onRoomState() override;
    void onPlayResult() override;
    void onPlayRefused() override;

    // The board's result animation is over: the result panel opens.
    void showResult();
    // The result time is up or the panel's exit button was pressed; runs once per result.
    void closeResult();

    AnimalGameLayer* getBoard() const { return board; }
    AnimalMaskLayer* getMask() const { return mask; }
    AnimalResultLayer* getResultLayer() const { return resultLayer; }

private:
    void buildScene() override;
    // The open panel closes and its result goes into the history; the board stays locked.
    void endShownRound();

    AnimalGameLayer* board = nullptr;
    AnimalResultLayer* resultLayer = nullptr;
    AnimalMaskLayer* mask = nullptr;
    bool resultOpen = false;
    int shownResult = 0; // the result the open panel shows
};

} // namespace Animal
