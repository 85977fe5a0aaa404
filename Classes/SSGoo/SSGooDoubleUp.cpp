// The fruit machine board's double-up (the stake buttons, big or small, the counter and its outcome)
// and the collect of a win into gold.
#include "SSGoo/SSGooGameLayer.h"

#include "common/Betting/BettingPanels.h"
#include "SSGoo/SSGooBoardParts.h"
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooRules.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <array>
#include <cmath>

using namespace cocos2d;

namespace SSGoo {

using namespace board;

// Double-up and collect

void SSGooGameLayer::showBigSmallLight(bool on, int choice)
{
    auto* light = root ? root->getChildByName("Sprite_light_daxiao") : nullptr;
    if (!light)
        return;
    // The light is moved onto the chosen button, 1105 for choice 1 and 1106 for anything else,
    // before it is shown or hidden.
    if (ui::Button* button = getButton(choice == 1 ? 1105 : 1106))
        light->setPosition(button->getPosition());
    light->setVisible(on);
}

void SSGooGameLayer::doubleStakeButton()
{
    SSGooData* data = delegate->getData();
    StakeChange change = doubleStake(data->getWinAmount(), data->getStakeCap());
    // The extra stake comes from gold only when gold holds it.
    if (-change.goldChange > data->getGold()) {
        showBetWarning(BET_NO_GOLD);
        return;
    }
    data->setWinAmount(change.stake);
    data->setGold(saturatingAdd(data->getGold(), change.goldChange));
    updateWin(cutToInt(change.stake));
    updateGold(data->getGold());
}

void SSGooGameLayer::halveStakeButton()
{
    SSGooData* data = delegate->getData();
    // A stake of 1 or less is not split further.
    if (!(data->getWinAmount() > 1.0f))
        return;
    StakeChange change = halveStake(data->getWinAmount());
    data->setWinAmount(change.stake);
    data->setGold(saturatingAdd(data->getGold(), change.goldChange));
    updateWin(cutToInt(change.stake));
    updateGold(data->getGold());
}

void SSGooGameLayer::chooseBigSmall(int choice)
{
    // A lucky hit of every lamp shows its fruits after the win state: the player may choose before
    // they are through, and then nothing of that showing may bring the win state back.
    cancelRoundSteps();
    stopLampActions();
    clearLamps();
    SSGooData* data = delegate->getData();
    if (!(data->getWinAmount() > 0))
        return;
    showBigSmallLight(true, choice);
    setGameState(STATE_DOUBLE_UP);
    // The stake is held in chips and sent in money: 20 chips at unit 100 go out as 2000.
    delegate->sendDoubleUp(static_cast<double>(data->getWinAmount()) * data->getUnit(), choice);
    // Marks one answer as expected; onDoubleUpResult clears it, so a second answer starts no
    // counter.
    doubleUpWaiting = true;
}

void SSGooGameLayer::onDoubleUpResult()
{
    if (!doubleUpWaiting) {
        log("fruit machine: double-up result with no double-up waiting, no counter started");
        return;
    }
    doubleUpWaiting = false;
    stopLampActions();
    SoundPlayer::getInstance()->stopAll();
    doubleUpStep = 0;
    doubleUpShown = 0;
    doubleUpNumber = delegate->getData()->getDoubleUpNumber();
    if (!counterNumberValid(doubleUpNumber)) {
        log("fruit machine: double-up number %d is outside 1 to 13, no counter", doubleUpNumber);
        doubleUpTotal = 0;
        // An invalid number is shown as it came, and the round still ends through finishDoubleUp,
        // because the outcome was stored apart from the number.
        setLabel("AtlasLabel_daxiao", toString(doubleUpNumber));
        after(0.05f, [this] { finishDoubleUp(); });
        return;
    }
    doubleUpTotal = counterSteps(doubleUpNumber);
    after(0.05f, [this] { runDoubleUpNumber(); });
}

void SSGooGameLayer::runDoubleUpNumber()
{
    // Each call shows one number and books the next call, until the planned steps are used up; the
    // pause comes from counterDelay for the current step.
    if (doubleUpStep == doubleUpTotal) {
        finishDoubleUp();
        return;
    }
    effect("hit");
    // The counter runs round 1 to 13: after 12 come 13 and then 1.
    doubleUpShown = doubleUpShown >= 13 ? 1 : doubleUpShown + 1;
    setLabel("AtlasLabel_daxiao", toString(doubleUpShown));
    float d = counterDelay(doubleUpStep, doubleUpTotal);
    ++doubleUpStep;
    after(d, [this] { runDoubleUpNumber(); });
}

void SSGooGameLayer::finishDoubleUp()
{
    // Cuts off the counter's sounds before the outcome is heard.
    SoundPlayer::getInstance()->stopAll();
    effect("hit");
    SSGooData* data = delegate->getData();
    switch (data->getDoubleUpOutcome()) {
    // The stake is gone, so the board goes straight back to betting; the other outcomes return to
    // the win state, where the player may collect or double again.
    case 1:
        effect("Y016");
        effect("Y113");
        updateWin(0);
        blinkResultLamps();
        backToBetting();
        break;
    case 2: {
        effect("Y014");
        static const char* const kCheers[] = {"Y109", "Y110", "Y111", "Y112"};
        // random includes both ends, so 1 to 4 becomes index 0 to 3.
        effect(kCheers[random(1, 4) - 1]);
        updateWin(cutToInt(data->getWinAmount()));
        finishRound(STATE_WIN);
        break;
    }
    // Outcome 3 ends here with its own sound; the win label is not written again.
    default:
        effect("Y015");
        finishRound(STATE_WIN);
        break;
    }
}

void SSGooGameLayer::startCollect()
{
    cancelRoundSteps();
    SoundPlayer::getInstance()->playEffect("Sound/SSGoo/push_coin.mp3", false);
    // While this is set the win buttons do nothing, so the stake cannot change under the running
    // transfer.
    collecting = true;
    // The qualifier picks the free function, since the member of the same name hides it here.
    collectStep = SSGoo::collectStep(delegate->getData()->getWinAmount());
    schedule([this](float) { collectStepTick(); }, 0.01f, "collect");
    // A frame holds one or two ticks of 0.01 s: the labels are written once a frame, after them
    // (timers run in the order they were made).
    schedule([this](float) { showCollected(); }, 0.0f, "collect labels");
}

void SSGooGameLayer::collectStepTick()
{
    SSGooData* data = delegate->getData();
    // Win and gold move by the same step, so chips pass from one to the other. The tick after the
    // win reaches 0 stops both timers and reopens betting.
    if (data->getWinAmount() > 0) {
        data->setWinAmount(data->getWinAmount() - static_cast<float>(collectStep));
        data->setGold(saturatingAdd(data->getGold(), collectStep));
        collectedUnshown = true;
    } else {
        unschedule("collect");
        unschedule("collect labels");
        // The label timer has just been stopped, so the last amounts are written here.
        showCollected();
        collecting = false;
        backToBetting();
    }
    // The step drops to 1 once it exceeds what is left, so whole chips end exactly at 0. With 25
    // to collect and a step of 10: 15, 5, then five single chips.
    if (static_cast<float>(collectStep) > data->getWinAmount())
        collectStep = 1;
}

void SSGooGameLayer::showCollected()
{
    // Frames without a collect tick leave the labels alone.
    if (!collectedUnshown)
        return;
    collectedUnshown = false;
    SSGooData* data = delegate->getData();
    updateWin(cutToInt(data->getWinAmount()));
    updateGold(data->getGold());
}

} // namespace SSGoo
