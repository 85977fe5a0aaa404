#pragma once
// The fruit machine's board: the eight areas and the operation buttons, the labels, the ring of 24
// lamps with its idle chase, lamp run and lucky hits, the history strip, the double-up counter and
// the collect of a win.
#include "2d/Layer.h"
#include "ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace cocos2d

namespace SSGoo {

class SSGooDelegate;
class SSGooGameScene;

class SSGooGameLayer : public cocos2d::Layer {
public:
    static SSGooGameLayer* create(SSGooGameScene* scene, SSGooDelegate* delegate);
    using cocos2d::Layer::init;
    bool init(SSGooGameScene* scene, SSGooDelegate* delegate);
    ~SSGooGameLayer() override;

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void setGameState(int state);
    void setAllButtonsEnabled(bool on);
    void setButtonEnabled(int tag, bool on);
    void showBetWarning(int code);

    void setRoomName(const std::string& text);
    void updateGold(int n);
    void updateWin(int n);
    void updateAreaBet(int area, int n);
    void updateJackpot(int n);
    void showJackpot(bool on);
    void resetAreaLabels();
    void backToBetting();
    void startAutoRepeat();
    void stopAutoRepeat();

    // Lamps.
    void lightOn(int p);
    void lightFadeOut(int p);
    void blinkLamp(int p);
    void stopLampActions();
    void clearLamps();
    void startIdleLights();
    void stopIdleLights();
    // The play result has come: one run per spin sent.
    void startLights();
    void finishRound(int state);
    void blinkResultLamps();
    // History.
    void initHistory();
    void pushHistory(int fruit, bool triple);
    int randomFruitIndex() const;

    // The double-up result has come: one counter per double-up sent.
    void onDoubleUpResult();
    void showBigSmallLight(bool on, int choice);

    // The server refused the spin or the double-up: control comes back.
    void onPlayRefused();
    void onDoubleUpRefused();
    // A play result whose stop lamp cannot be shown: the round ends without a win.
    void endRoundWithoutWin();

    // Seen from outside (the scene, tests).
    bool isSpinWaiting() const { return spinWaiting; }
    bool isDoubleUpWaiting() const { return doubleUpWaiting; }
    bool isCollecting() const { return collecting; }
    int getRunTotal() const { return runTotal; }
    int getRunStep() const { return runStep; }
    int getDoubleUpTotal() const { return doubleUpTotal; }
    int getIdleIndex() const { return idleIndex; }
    // Rounds whose end has been shown (win state or back to betting), and the steps of the last
    // round's extra runs.
    int getRoundsFinished() const { return roundsFinished; }
    const std::vector<int>& getExtraRunSteps() const { return extraRunSteps; }
    bool isIdleOn() const { return idleOn; }
    cocos2d::Node* getRoot() const { return root; }
    cocos2d::ui::Button* getButton(int tag) const;
    cocos2d::Node* lamp(int p) const;
    cocos2d::Sprite* historySprite(int i) const;
    int historyFruit(int i) const { return historyFruits[i]; }
    std::string labelText(const char* name) const;
    std::string areaLabelText(int area) const;
    std::string multiplierText() const;

private:
    void buildBoard();
    void placeChip(int area);
    void startSpin();
    void repeatLastBets();
    void sendSpin();
    void updateMultiplierTitle();
    void idleLightStep();
    void runLights();
    void onLuckyLamp();
    void nextLuckyStep();
    void runLuckyLights();
    void showLuckyFruits();
    void addWins();
    void playRandomMusic();
    void playFruitSound(int p);
    void playLuckySound(int code);
    void runDoubleUpNumber();
    void finishDoubleUp();
    void doubleStakeButton();
    void halveStakeButton();
    void chooseBigSmall(int choice);
    void startCollect();
    void collectStepTick();
    void showCollected();
    void after(float seconds, const std::function<void()>& step);
    void cancelRoundSteps();
    void setLabel(const char* name, const std::string& text);
    void showFruit(cocos2d::Sprite* sprite, int fruit);

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Layout* chipPanel = nullptr;
    cocos2d::ui::Layout* operationPanel = nullptr;
    cocos2d::ui::Layout* lampPanel = nullptr;
    cocos2d::ui::Layout* multipleLightPanel = nullptr;
    cocos2d::ui::Layout* textPanel = nullptr;
    cocos2d::ui::Layout* historyPanel = nullptr;
    SSGooDelegate* delegate = nullptr;
    SSGooGameScene* scene = nullptr;
    int collectStep = 0;
    int idleIndex = 0;
    bool idleOn = false;
    int runTotal = 0;
    int runStep = 0;
    int runPosition = 0;
    int runTarget = 0;
    int runWin = 0;
    int luckyIndex = 0;
    int luckyPosition = 0;
    int luckyStep = 0;
    int luckySteps = 0;
    int doubleUpStep = 0;
    int doubleUpTotal = 0;
    int doubleUpShown = 0;
    int doubleUpNumber = 0;
    bool spinWaiting = false;
    bool doubleUpWaiting = false;
    bool collecting = false;
    bool collectedUnshown = false;
    int historyFruits[10] = {};
    int roundsFinished = 0;
    std::vector<int> extraRunSteps; // the fruit each history sprite shows, oldest first
};

} // namespace SSGoo
