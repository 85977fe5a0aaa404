#pragma once
// The Benz board: the track with its 32 lamps and the car, the eight areas betted on by touch,
// the six chips, the start button, the labels and the history strip.
#include "Benz/BenzData.h"
#include "Benz/BenzDelegate.h"
#include "Benz/BenzTrack.h"
#include "2d/Layer.h"
#include "common/Wheel/ChipCheckBoxes.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
class EventListenerMouse;
class EventMouse;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace cocos2d

namespace wheel {
class HistoryPanel;
}

namespace Benz {

class BenzBet;
class BenzCar;
class BenzGameScene;

class BenzGameLayer : public cocos2d::Layer {
public:
    using Delegate = BenzDelegate;
    static BenzGameLayer* create(BenzGameScene* scene, Delegate* delegate);
    ~BenzGameLayer() override;

    void setUserIdLabel(const std::string& text);
    void setGoldLabel(double gold);
    void setScoreLabel(float score);
    void setBetLabel(float bet);
    void setChipValue(int chip, float value);
    void setRoomInfo(const std::string& room, float rate, float totalLimit, float areaLimit);
    void setAreaBetLabel(int area, float value);
    void refreshAreaBets();
    void setChipsEnabled(bool on);
    void setHistoryCount(int count);
    void addHistoryResult(int result);
    void placeCar(int result);
    // Starts the run to a cell of the result; the seconds after which the result is shown.
    float startRun(int result);
    void setIdleLights(bool on);
    void setTouchAllowed(bool on) { touchAllowed = on; }
    void setHoverEnabled(bool on);
    // With a chip chosen, shows exactly the frame of the area under the point (design coordinates).
    void hoverAt(const cocos2d::Vec2& point);
    void resetRound();
    // The server refused the play, or a room state came: bets are taken again (unless a run is on).
    void unlockBets();

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onEnter() override;

    // Seen from outside (tests, checks).
    int getCurrentCell() const { return currentCell; }
    int getTargetCell() const { return targetCell; }
    int getTotalSteps() const { return totalSteps; }
    int getStepsDone() const { return stepsDone; }
    int getRampSteps() const { return rampSteps; }
    bool isCarRunning() const { return running; }
    // From a run's start until the round is reset after its result.
    bool isRoundActive() const { return roundActive; }
    bool isTouchAllowed() const { return touchAllowed; }
    bool isHoverEnabled() const { return hoverEnabled; }
    bool isLampBusy(int cell) const { return cell >= 0 && cell < kCells && lampBusy[cell]; }
    BenzCar* getCar() const { return car; }
    cocos2d::Node* cellNode(int cell) const;
    cocos2d::Sprite* lamp(int cell) const;
    cocos2d::Sprite* mask(int area) const { return area >= 1 && area <= kAreas ? areaMasks[static_cast<size_t>(area - 1)] : nullptr; }
    cocos2d::Sprite* frame(int area) const { return area >= 1 && area <= kAreas ? areaFrames[static_cast<size_t>(area - 1)] : nullptr; }
    const std::vector<BenzBet*>& getFlownChips() const { return flownChips; }
    const wheel::ChipCheckBoxes& getChips() const { return chips; }
    cocos2d::ui::Button* getStartButton() const { return startButton; }
    wheel::HistoryPanel* getHistory() const { return history; }
    cocos2d::Node* getLayoutRoot() const { return root; }
    cocos2d::Sprite* getFlash(int which) const { return which == 2 ? flash2 : flash; }
    std::string labelText(const char* name) const;
    std::string areaLabelText(int area) const;

private:
    bool initBoard(BenzGameScene* owner, Delegate* gameDelegate);
    void initUI();
    void initState();
    void startFrameAnimation();
    void onStartTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onMouseMove(cocos2d::EventMouse* event);
    void moveCarStep();
    void flashLamp(int cell);
    void onIdleTick(float);
    void showWinFlash(int cell);
    void blinkAreaFrame(int area);
    void setCarLamps(bool on);
    void playRunSound(int phase);
    void flyChip(int picture, const cocos2d::Vec2& from, int area);
    // Where a chip covering `footprint` (in its own coordinates) lands on the area, in the bets
    // node's coordinates: a random spot of the area's chip place, so the chip keeps clear of the
    // area's name and rate.
    cocos2d::Vec2 scatterPoint(int area, const cocos2d::Rect& footprint) const;
    cocos2d::Vec2 cellPosition(int cell) const;
    cocos2d::Vec2 curveCentre(int side) const;
    void headCar(int cell);
    bool maskHit(const cocos2d::Sprite* mask, const cocos2d::Vec2& point) const;

    cocos2d::Node* root = nullptr;
    cocos2d::Node* infoNode = nullptr;
    cocos2d::Node* infoBackground = nullptr;
    cocos2d::Node* betsNode = nullptr;
    cocos2d::Node* areaLabelsNode = nullptr;
    cocos2d::Node* buttonsNode = nullptr;
    cocos2d::ui::Button* startButton = nullptr;
    cocos2d::Sprite* flash = nullptr;
    cocos2d::Sprite* flash2 = nullptr;
    std::vector<BenzBet*> flownChips;
    cocos2d::Node* lampNode = nullptr;
    cocos2d::Node* cellsNode = nullptr;
    cocos2d::Node* decorationCars = nullptr;
    cocos2d::Node* touchNode = nullptr;
    std::vector<cocos2d::Sprite*> areaMasks;
    cocos2d::Node* frameNode = nullptr;
    std::vector<cocos2d::Sprite*> areaFrames;
    std::vector<cocos2d::Node*> chipPlaces; // where each area's chips lie, area 1 first
    BenzCar* car = nullptr;
    bool lampBusy[kCells] = {};
    bool touchAllowed = true;
    Delegate* delegate = nullptr;
    BenzGameScene* scene = nullptr;
    wheel::HistoryPanel* history = nullptr;
    cocos2d::EventListenerMouse* mouseListener = nullptr;
    int idleIndex = 0;
    bool hoverEnabled = false;
    wheel::ChipCheckBoxes chips;

    // The car run.
    int currentCell = 0;
    int targetCell = 0;
    int stepsDone = 0;
    int totalSteps = 0;
    int lastResult = 0;
    int rampSteps = 12;
    bool runSoundPlayed = false;
    bool stopSoundPlayed = false;
    bool running = false;
    // From the run's start to the round's reset; a room state meanwhile places the car afterwards.
    bool roundActive = false;
    bool placementPending = false;
};

} // namespace Benz
