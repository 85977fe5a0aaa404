#pragma once
// The Animal board: the wheel of 28 frames and its light run, the player's and room's labels,
// the six chips, Start and Clear, the betting areas, the history strip and two butterflies.
#include "Animal/AnimalData.h"
#include "Animal/AnimalTables.h"
#include "2d/Layer.h"
#include "common/Wheel/ChipCheckBoxes.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace cocos2d {
class Sprite;
namespace ui {
class Button;
class Text;
class TextBMFont;
class Layout;
} // namespace ui
} // namespace cocos2d

namespace wheel {
class HistoryPanel;
}

namespace Animal {

class AnimalDelegate;
class AnimalGameScene;
class AnimalTouchLayer;
class AnimalButterfly;

class AnimalGameLayer : public cocos2d::Layer {
public:
    static AnimalGameLayer* create(AnimalGameScene* scene);

    void setDelegate(AnimalDelegate* delegate) { this->delegate = delegate; }
    void setUserIdLabel(const std::string& text);
    void setGoldLabel(double gold);
    void setScoreLabel(double score);
    void setBetLabel(float bet);
    void setAreaLimitLabel(float limit);
    void setTotalLimitLabel(float limit);
    void setChipValue(int chip, float value);
    void setChipsEnabled(bool on);
    void setRoomInfo(const std::string& name, double rate);
    void setHistoryCount(int count);
    void addHistoryResult(int result);
    void resetRound();
    void placeBet(int area);
    void startLightRun(int result);
    // The server refused the play, or a room state came: bets are taken again.
    void unlockBets();

    // Seen from outside (tests, checks).
    bool isLightRunning() const { return running; }
    bool isLocked() const { return locked; }
    // From a light run's start until the round is reset after its result.
    bool isRoundOn() const { return roundOn; }
    int getCurrentFrame() const { return currentFrame; }
    int getTargetFrame() const { return targetFrame; }
    int getStepCount() const { return static_cast<int>(stepDelays.size()); }
    const std::vector<int>& getStepDelays() const { return stepDelays; }
    cocos2d::Sprite* getFrame(int i) const { return i >= 0 && i < kFrames ? frames[i] : nullptr; }
    AnimalTouchLayer* getTouchLayer() const { return touchLayer; }
    wheel::HistoryPanel* getHistory() const { return history; }
    const wheel::ChipCheckBoxes& getChips() const { return chips; }
    cocos2d::ui::Button* getStartButton() const { return startButton; }
    cocos2d::ui::Button* getClearButton() const { return clearButton; }
    cocos2d::Node* getLayoutRoot() const { return root; }
    std::string labelText(const char* name) const;
    std::vector<AnimalButterfly*> getButterflies() const { return butterflies; }

    void onEnter() override;
    void update(float) override {}

private:
    bool initBoard(AnimalGameScene* owner);
    void initUI();
    void initState();
    void playStarTimeline();
    void addButterflies();
    void onChipToggled();
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void refreshBets();
    void clearBets();
    void onRunTick(float);
    void finishRun();
    void lightFrame(int frame);
    void fadeLitFrame();
    void darkenFrames();
    void showResultAnimal(int animal);
    void spinFlash(int frame);
    void onResultAnimalDone();

    cocos2d::Node* root = nullptr;
    cocos2d::Node* infoNode = nullptr;
    cocos2d::ui::Layout* butterflyPanel = nullptr;
    cocos2d::ui::TextBMFont* idLabel = nullptr;
    cocos2d::ui::TextBMFont* goldLabel = nullptr;
    cocos2d::ui::TextBMFont* scoreLabel = nullptr;
    cocos2d::ui::TextBMFont* betLabel = nullptr;
    cocos2d::ui::TextBMFont* areaLimitLabel = nullptr;
    cocos2d::ui::TextBMFont* roundLimitLabel = nullptr;
    cocos2d::Node* buttonNode = nullptr;
    cocos2d::ui::Button* startButton = nullptr;
    cocos2d::ui::Button* clearButton = nullptr;
    cocos2d::Sprite* flash = nullptr;
    cocos2d::Node* resultNode = nullptr;
    cocos2d::Sprite* resultAnimal = nullptr;
    cocos2d::Sprite* resultBackground = nullptr;
    cocos2d::Node* frameNode = nullptr;
    cocos2d::Sprite* frames[kFrames] = {};
    cocos2d::ui::Text* roomLabel = nullptr;
    AnimalDelegate* delegate = nullptr;
    AnimalGameScene* scene = nullptr;
    AnimalTouchLayer* touchLayer = nullptr;
    wheel::HistoryPanel* history = nullptr;
    std::vector<AnimalButterfly*> butterflies;
    wheel::ChipCheckBoxes chips;
    // One round per Start: from Start until the server answers, the areas, Clear and Start
    // take nothing.
    bool locked = false;
    bool roundOn = false;

    // The light run.
    int targetFrame = -1;
    int currentFrame = 0;
    std::vector<int> stepDelays;
    int stepIndex = 0;
    int frameCounter = 0;
    int tickCounter = 0;
    int runResult = 0;
    bool running = false;
    cocos2d::Sprite* litFrame = nullptr;
};

} // namespace Animal
