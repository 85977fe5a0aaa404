/*
 * Runs the ring bonus as a loop of request, run and decision. requestSpin() asks for a spin,
 * startRun() takes the reply and plans the steps, onStepTick() moves the light until the plan is
 * used up, and decide() either asks again or ends the bonus. currentCell and positionCounter carry
 * over between runs, so each one starts where the last stopped. The pauses are actions on the
 * layer, which lets startRun() cancel them.
 */
#include "Shuihu/MaliLayer.h"

#include "Shuihu/RollNode.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/ShuihuTables.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;
using namespace shuihu;

namespace shuihu {

// On a ring of 24, two laps from cell 20 to cell 3 make 48 - 17 = 31 steps, and (20 + 31) % 24 is
// 3 again.
int maliStepCount(int laps, int currentCell, int targetCell) { return laps * kRingCells + (targetCell - currentCell); }

std::vector<int> maliWaitList(int steps)
{
    std::vector<int> list(std::begin(MALI_START_WAITS), std::end(MALI_START_WAITS));
    // With laps of 2 or more and cells inside the ring a run has at least 25 steps.
    const int fast = steps > 8 ? steps - 8 : 0;
    // Fills the middle of the run with the short wait: 31 steps give 23 entries. The count was
    // held at 0 or more, as a negative one would become huge in size_t.
    list.insert(list.end(), static_cast<size_t>(fast), 2);
    list.insert(list.end(), std::begin(MALI_END_WAITS), std::end(MALI_END_WAITS));
    return list;
}

} // namespace shuihu

namespace {
constexpr float kFirstRequestDelay = 0.5f;
constexpr float kNextRequestDelay = 1.0f;
constexpr float kPrizeRequestDelay = 3.5f;
constexpr float kFinishDelay = 3.0f;
constexpr float kFadeSeconds = 0.4f;

std::string printedInt(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

MaliLayer* MaliLayer::create(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    auto* layer = new MaliLayer();
    if (layer->init(owner, gameDelegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MaliLayer::init(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    if (!initPart(owner, gameDelegate))
        return false;
    // reset() darkens the cells that initUI() finds, so this order matters.
    initUI();
    reset();
    refreshLabels();
    afterDelay(kFirstRequestDelay, [this] { requestSpin(); });
    return true;
}

MaliLayer::~MaliLayer() { unschedule(CC_SCHEDULE_SELECTOR(MaliLayer::onStepTick)); }

void MaliLayer::initUI()
{
    root = CSLoader::createNode("MaliScene.csb");
    addChild(root);
    ringNode = ui::Helper::seekNodeByName(root, "Node_icons");
    innerHolder = ui::Helper::seekNodeByName(root, "Node_iconpos");
    for (int cell = 0; cell < kRingCells; ++cell) {
        char name[32];
        // The number in the node's name is the ring position, so cells can be indexed by
        // currentCell directly.
        std::snprintf(name, sizeof name, "IconResult_%02d", cell);
        cells[cell] = ringNode ? dynamic_cast<Sprite*>(ringNode->getChildByName(name)) : nullptr;
    }
    for (int i = 0; i < 4; ++i) {
        RollNode* reel = RollNode::create();
        if (!reel)
            continue;
        // random includes both ends, so the last argument is 0 to 8.
        reel->setup(i, i + 5, cocos2d::random(0, 8));
        char name[32];
        std::snprintf(name, sizeof name, "Node_icon%d", i);
        // A reel without its holder is added to the layer itself.
        Node* holder = innerHolder ? innerHolder->getChildByName(name) : nullptr;
        (holder ? holder : this)->addChild(reel);
        innerReels[i] = reel;
    }
    auto atlas = [this](const char* name) { return dynamic_cast<ui::TextAtlas*>(ui::Helper::seekNodeByName(root, name)); };
    creditLabel = atlas("AtlasLabel_credit");
    timesLabel = atlas("AtlasLabel_times");
    totalWinLabel = atlas("AtlasLabel_totalwin");
    totalBetLabel = atlas("AtlasLabel_totalbet");
}

void MaliLayer::reset()
{
    for (Sprite* cell : cells)
        if (cell)
            cell->setOpacity(0);
    // Must be reset together with positionCounter, from which each step derives it.
    currentCell = 0;
    litCell = nullptr;
    finished = prizePause = false;
    stepIndex = 0;
    positionCounter = 0;
    tickCounter = 0;
}

void MaliLayer::requestSpin() { delegate->sendMaliNext(); }

void MaliLayer::afterDelay(float seconds, const std::function<void()>& then)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(then), nullptr));
}

void MaliLayer::refreshLabels()
{
    if (creditLabel)
        creditLabel->setString(printedInt(serverInt(player()->getCredits(), "shuihu bonus credits")));
    if (timesLabel)
        timesLabel->setString(printedInt(player()->getMaliGames()));
    if (totalWinLabel)
        totalWinLabel->setString(printedInt(wholeCredits(player()->getLastWin())));
    if (totalBetLabel)
        totalBetLabel->setString(printedInt(0));
}

void MaliLayer::lightCell(int cell)
{
    // The old cell fades over 0.4 s while the new one is lit at once, which leaves a tail behind
    // the light.
    if (litCell) {
        litCell->stopAllActions();
        litCell->runAction(FadeOut::create(kFadeSeconds));
    }
    litCell = getCell(cell);
    if (litCell) {
        // The cell may still be fading from an earlier visit, and that fade would darken it again.
        litCell->stopAllActions();
        litCell->setOpacity(255);
    }
}

void MaliLayer::startRun()
{
    // A new run replaces whatever the last one left pending (its next request or the way back),
    // so a reply that comes twice never asks twice.
    stopAllActions();
    MaliGameInfo* mali = delegate->getMaliInfo();
    for (int i = 0; i < 4; ++i)
        if (innerReels[i])
            innerReels[i]->startRoll(mali->getIcon(i));
    // Copied now, because decide() needs the count that belongs to this run.
    maliGamesLeft = player()->getMaliGames();
    // The delegate keeps the stop position inside the ring.
    targetCell = mali->getStopPosition();
    // 2 to 4 laps. currentCell is where the light stands now, so the count also holds when a run
    // is restarted halfway.
    stepCount = maliStepCount(std::rand() % 3 + 2, currentCell, targetCell);
    waits = maliWaitList(stepCount);
    stepIndex = 0;
    tickCounter = 0;
    running = true;
    // Removes a tick left from an unfinished run, so the new one starts with a fresh interval.
    unschedule(CC_SCHEDULE_SELECTOR(MaliLayer::onStepTick));
    schedule(CC_SCHEDULE_SELECTOR(MaliLayer::onStepTick), kTickSeconds);
}

void MaliLayer::onStepTick(float)
{
    if (stepIndex < waits.size()) {
        // An entry of n lets n ticks pass and moves on the next one, so a wait of 2 is a step
        // every third tick.
        if (tickCounter < waits[stepIndex]) {
            ++tickCounter;
            return;
        }
        SoundPlayer* sound = SoundPlayer::getInstance();
        const size_t length = waits.size();
        if (stepIndex == 0) {
            sound->playEffect("Shuihu/ThirdPart/Roll_start.mp3");
        } else if (stepIndex == 4) {
            sound->playEffect("Shuihu/ThirdPart/Roll_loop.mp3", true);
        } else if (stepIndex + 5 == length) {
            // The looping sound has to end before the closing one starts.
            sound->stopAll();
            sound->playEffect("Shuihu/ThirdPart/Roll_end.mp3");
        } else if (stepIndex + 1 == length) {
            // The figures change only with the last step, so they do not give the outcome away
            // while the light is moving.
            refreshLabels();
        }
        ++stepIndex;
        // Counts on across runs; only its remainder is used as the cell. One step per entry brings
        // the light to targetCell.
        ++positionCounter;
        currentCell = positionCounter % kRingCells;
        lightCell(currentCell);
        tickCounter = 0;
        return;
    }
    // Reached one tick after the last step, when no waits are left.
    stepIndex = 0;
    running = false;
    unschedule(CC_SCHEDULE_SELECTOR(MaliLayer::onStepTick));
    decide();
}

void MaliLayer::decide()
{
    // A cell with a non-zero icon is tested first, so landing there asks for another spin even
    // with no games left. Only an icon of 0 with the games used up ends the bonus.
    if (MALI_RING_ICONS[currentCell] != 0)
        prizePause = true;
    else if (maliGamesLeft <= 0)
        finished = true;
    if (finished) {
        finished = false;
        afterDelay(kFinishDelay, [this] { finish(); });
    } else if (!prizePause) {
        afterDelay(kNextRequestDelay, [this] { requestSpin(); });
    } else {
        afterDelay(kPrizeRequestDelay, [this] { requestSpin(); });
        // Cleared at once, since the flag only picks the longer pause for this run and must not
        // affect the next decision.
        prizePause = false;
    }
}

void MaliLayer::finish()
{
    // The count is cleared even when there is no scene to switch.
    player()->setMaliGames(0);
    if (scene)
        scene->switchLayer(ShuihuGameScene::kSlot);
}
