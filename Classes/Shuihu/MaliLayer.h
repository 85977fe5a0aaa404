#pragma once
#include "Shuihu/ShuihuPartLayer.h"

#include <vector>

class RollNode;

namespace cocos2d {
class Sprite;
namespace ui {
class TextAtlas;
}
} // namespace cocos2d

namespace shuihu {
// Steps of one run of the light: `laps` (2 to 4) full laps plus the distance from the current cell
// to the target, both 0 to 23.
int maliStepCount(int laps, int currentCell, int targetCell);
// One wait (in 0.01-s ticks) per step: slow at the start and the end.
std::vector<int> maliWaitList(int steps);
} // namespace shuihu

// The bonus ring: four inner reels and a light that runs around 24 cells to the server's stop
// position, slowing down at both ends; it asks for every run and returns to the slot when the
// light stops on an exit cell with no game left.
class MaliLayer : public ShuihuPartLayer {
public:
    static constexpr float kTickSeconds = 0.01f;

    static MaliLayer* create(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    using ShuihuPartLayer::init;
    bool init(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    ~MaliLayer() override;

    void reset();
    void requestSpin();
    void startRun();
    void refreshLabels();
    void lightCell(int cell);
    void finish();
    void onStepTick(float dt);

    int getCurrentCell() const { return currentCell; }
    int getStepCount() const { return stepCount; }
    const std::vector<int>& getWaitList() const { return waits; }
    // The ring is running its steps (not the node's being in the running scene).
    bool isRingRunning() const { return running; }
    RollNode* getInnerReel(int i) const { return i >= 0 && i < 4 ? innerReels[i] : nullptr; }
    cocos2d::Sprite* getCell(int cell) const { return cell >= 0 && cell < 24 ? cells[cell] : nullptr; }

private:
    void initUI();
    void decide();
    void afterDelay(float seconds, const std::function<void()>& then);

    cocos2d::Node* root = nullptr;
    cocos2d::Node* ringNode = nullptr;
    cocos2d::Node* innerHolder = nullptr;
    cocos2d::Sprite* litCell = nullptr;
    RollNode* innerReels[4] = {};
    cocos2d::ui::TextAtlas* creditLabel = nullptr;
    cocos2d::ui::TextAtlas* timesLabel = nullptr;
    cocos2d::ui::TextAtlas* totalWinLabel = nullptr;
    cocos2d::ui::TextAtlas* totalBetLabel = nullptr;
    cocos2d::Sprite* cells[24] = {};
    int currentCell = 0;
    bool finished = false;
    bool prizePause = false;
    size_t stepIndex = 0;
    int positionCounter = 0;
    int tickCounter = 0;
    int targetCell = 0;
    int stepCount = 0;
    std::vector<int> waits;
    int maliGamesLeft = 0;
    bool running = false;
};
