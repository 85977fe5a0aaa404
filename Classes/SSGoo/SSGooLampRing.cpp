// The fruit machine board's ring of 24 lamps: the idle chase, the lamp run to the stop lamp, the lucky
// hits with their extra runs, the end of a round shown and the result lamps blinking.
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

namespace {

// Lamp p is the panel child tagged 2001 + p, so lamps 0 to 23 use tags 2001 to 2024.
constexpr int kLampTag = 2001;

} // namespace

// Lamps

Node* SSGooGameLayer::lamp(int p) const { return onRing(p) && lampPanel ? lampPanel->getChildByTag(kLampTag + p) : nullptr; }

// Sets visibility as well as opacity, because blinking switches the first while fades and
// clearLamps lower the second.
void SSGooGameLayer::lightOn(int p)
{
    if (Node* l = lamp(p)) {
        l->setVisible(true);
        l->setOpacity(255);
    }
}

void SSGooGameLayer::lightFadeOut(int p)
{
    if (Node* l = lamp(p))
        l->runAction(FadeOut::create(0.5f));
}

void SSGooGameLayer::blinkLamp(int p)
{
    if (Node* l = lamp(p)) {
        l->setOpacity(255);
        // 500 blinks in 120 seconds make 0.24 seconds each, so the lamp goes on blinking until its
        // actions are stopped or two minutes pass.
        l->runAction(Blink::create(120.0f, 500));
    }
}

void SSGooGameLayer::stopLampActions()
{
    for (int p = 0; p < LAMP_COUNT; ++p)
        if (Node* l = lamp(p))
            l->stopAllActions();
}

void SSGooGameLayer::clearLamps()
{
    for (int p = 0; p < LAMP_COUNT; ++p)
        if (Node* l = lamp(p))
            l->setOpacity(0);
}

// Delays a round's next step as an action on the layer. The shared tag lets cancelRoundSteps drop
// whatever is pending, which breaks the chain because each step schedules its successor.
void SSGooGameLayer::after(float seconds, const std::function<void()>& step)
{
    Action* action = Sequence::create(DelayTime::create(seconds), CallFunc::create(step), nullptr);
    action->setTag(kRoundStepTag);
    runAction(action);
}

void SSGooGameLayer::cancelRoundSteps() { stopAllActionsByTag(kRoundStepTag); }


void SSGooGameLayer::startIdleLights()
{
    idleOn = true;
    idleIndex = 23;
    schedule([this](float) { idleLightStep(); }, 0.5f, "idle");
}

void SSGooGameLayer::idleLightStep()
{
    idleIndex = nextLamp(idleIndex);
    int lamps[3];
    idleLamps(idleIndex, lamps);
    for (int p : lamps)
        if (Node* l = lamp(p)) {
            l->setVisible(true);
            // The three parts add up to 0.5 seconds, the same as the idle timer's interval, so one
            // group goes dark as the next lights up.
            l->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.3f), FadeOut::create(0.1f), nullptr));
        }
}

void SSGooGameLayer::stopIdleLights()
{
    idleOn = false;
    // Running fades are stopped before the opacity is cleared, otherwise they would go on changing
    // the lamps afterwards.
    stopLampActions();
    clearLamps();
    unschedule("idle");
}

void SSGooGameLayer::startLights()
{
    if (!spinWaiting) {
        log("fruit machine: play result with no spin waiting, no run started");
        return;
    }
    // Cleared before anything else so that a second result for the same spin is turned away above.
    spinWaiting = false;
    extraRunSteps.clear();
    if (idleOn)
        stopIdleLights();
    SoundPlayer::getInstance()->pauseMusic();
    SSGooData* data = delegate->getData();
    runStep = 0;
    runWin = 0;
    // The run begins at the previous stop lamp and ends at the new one. runSteps fixes its length
    // in advance, and runLights only counts up to it.
    runPosition = data->getLastResultPos();
    runTarget = data->getResultPos();
    runTotal = runSteps(runPosition, runTarget);
    after(0.3f, [this] { runLights(); });
}

// Lights one lamp per call and schedules the next call, until runTotal steps are done and
// runPosition is the stop lamp. A lucky hit then continues in onLuckyLamp, while a plain stop adds
// the wins and finishes the round.
void SSGooGameLayer::runLights()
{
    if (runStep < runTotal) {
        float d = runDelay(runStep, runTotal);
        int left = runTotal - runStep;
        after(d, [this] { runLights(); });
        lightOn(runPosition);
        if (Node* l = lamp(runPosition))
            l->runAction(FadeOut::create(trailFade(d)));
        // In a run of 30 steps the start sounds at step 0, the loop begins at step 4 and the end
        // sounds at step 27, where 3 steps are left. The end is tested before the loop, so it
        // takes precedence if both fall on one step.
        if (runStep == 0) {
            effect("sgj_start");
        } else if (left == 3) {
            SoundPlayer::getInstance()->stopAll();
            effect("sgj_end");
        } else if (runStep == 4) {
            loopingEffect("sgj_loop");
        }
        ++runStep;
        runPosition = nextLamp(runPosition);
        return;
    }
    SSGooData* data = delegate->getData();
    const LampFruit& fruit = LAMP_FRUITS[runPosition];
    if (data->isLuckyHit()) {
        pushHistory(fruit.fruit, fruit.triple);
        onLuckyLamp();
        return;
    }
    // A trail fade from an earlier pass may still be running on this lamp and would darken it
    // again after lightOn.
    if (Node* l = lamp(runPosition))
        l->stopAllActions();
    lightOn(runPosition);
    pushHistory(fruit.fruit, fruit.triple);
    playFruitSound(runPosition);
    addWins();
    finishRound(runWin > 0 ? STATE_WIN : STATE_BETTING);
}

// Shows the running sum after each win, so wins of 20, 0 and 50 show 20, 20 and 70. The sum starts
// from the runWin that startLights set to 0, and saturates instead of overflowing.
void SSGooGameLayer::addWins()
{
    SSGooData* data = delegate->getData();
    for (int win : data->winList) {
        runWin = saturatingAdd(runWin, win);
        data->setWinAmount(static_cast<float>(runWin));
        updateWin(runWin);
    }
}

void SSGooGameLayer::onLuckyLamp()
{
    effect(random(0, 1) == 1 ? "Y008" : "Y005");
    luckyIndex = 0;
    if (Node* l = lamp(runPosition)) {
        l->stopAllActions();
        // The next step hangs on this lamp's own action, not on after(). Stopping the lamp's
        // actions during this second would halt the round, and cancelRoundSteps does not reach it.
        l->runAction(Sequence::create(Blink::create(1.0f, 15), CallFunc::create([this] { nextLuckyStep(); }), nullptr));
    }
    lightOn(runPosition);
}

// Chooses what follows a lucky hit. Code 1 goes straight back to betting without a win, ALL_LAMPS
// lights the whole ring and adds every win at once, and other codes make one extra run for each
// result lamp, returning here after each.
void SSGooGameLayer::nextLuckyStep()
{
    SSGooData* data = delegate->getData();
    const int code = data->getLuckyCode();
    if (code == 1) {
        effect("Y016");
        backToBetting();
        // This path skips finishRound, so the round is counted here.
        ++roundsFinished;
        return;
    }
    if (code == ALL_LAMPS) {
        stopLampActions();
        for (int p = 0; p < LAMP_COUNT; ++p)
            lightOn(p);
        luckyIndex = 0;
        setGameState(STATE_WIN);
        effect("Y001");
        addWins();
        showLuckyFruits();
        return;
    }
    if (luckyIndex < static_cast<int>(data->resultLamps.size())) {
        int target = data->resultLamps[static_cast<size_t>(luckyIndex)];
        luckyStep = 0;
        // Each extra run sets out from the stop lamp again, not from where the previous one ended.
        luckyPosition = data->getResultPos();
        // A lamp off the ring (or every lamp, 99, met here) gets a run of no steps.
        luckySteps = onRing(target) ? ringDistance(luckyPosition, target) : 0;
        extraRunSteps.push_back(luckySteps);
        if (!onRing(target))
            log("fruit machine: extra lamp %d is not on the ring, no run", target);
        loopingEffect("Y004");
        after(0.3f, [this] { runLuckyLights(); });
        return;
    }
    luckyIndex = 0;
    showLuckyFruits();
}

void SSGooGameLayer::runLuckyLights()
{
    if (luckyStep < luckySteps) {
        ++luckyStep;
        luckyPosition = nextLamp(luckyPosition);
        after(0.05f, [this] { runLuckyLights(); });
        Node* l = lamp(luckyPosition);
        // Lamps that are already bright, such as the stop lamp and earlier hits, are passed over
        // so that the fade does not put them out.
        if (l && l->getOpacity() < 200) {
            lightOn(luckyPosition);
            l->runAction(FadeOut::create(0.2f));
        }
        return;
    }
    SoundPlayer::getInstance()->stopAll();
    static const char* const kArrivals[] = {"Y001", "Y001-1", "Y001-2", "Y001-3", "Y001-4", "Y001-5", "Y001-6"};
    effect(luckyIndex < 7 ? kArrivals[luckyIndex] : "Y001");
    SSGooData* data = delegate->getData();
    int target = data->resultLamps[static_cast<size_t>(luckyIndex)];
    if (onRing(target)) {
        // A fade left on the arrival lamp is stopped so that it stays lit for the rest of the
        // round.
        if (Node* l = lamp(luckyPosition))
            l->stopAllActions();
        lightOn(luckyPosition);
    }
    // A win list shorter than the lamps counts the missing wins as 0.
    int win = luckyIndex < static_cast<int>(data->winList.size()) ? data->winList[static_cast<size_t>(luckyIndex)] : 0;
    // Extra runs add to the stored win amount and not to runWin, and showLuckyFruits later reads
    // that amount to choose the closing state.
    data->setWinAmount(static_cast<float>(saturatingAdd(serverInt(data->getWinAmount(), "fruit machine win"), win)));
    updateWin(serverInt(data->getWinAmount(), "fruit machine win"));
    ++luckyIndex;
    nextLuckyStep();
}

void SSGooGameLayer::showLuckyFruits()
{
    SSGooData* data = delegate->getData();
    if (luckyIndex < static_cast<int>(data->resultLamps.size())) {
        if (data->getLuckyCode() != 0) {
            // Jumps past the end of the list, so a non-zero code plays one sound and the call a
            // second later finishes the round. With code 0, three lamps sound at 0, 1 and 2
            // seconds and the finish follows at 3.
            luckyIndex = 100;
            playLuckySound(data->getLuckyCode());
        } else {
            playFruitSound(data->resultLamps[static_cast<size_t>(luckyIndex)]);
            ++luckyIndex;
        }
        after(1.0f, [this] { showLuckyFruits(); });
        return;
    }
    lightFadeOut(data->getResultPos());
    finishRound(data->getWinAmount() > 0 ? STATE_WIN : STATE_BETTING);
}

// Shows the end of the round 0.1 seconds later through after(), so cancelRoundSteps can still
// prevent it. The round is counted only once the state has been shown.
void SSGooGameLayer::finishRound(int state)
{
    after(0.1f, [this, state] {
        if (state == STATE_WIN) {
            blinkResultLamps();
            playRandomMusic();
            setGameState(STATE_WIN);
        } else if (state == STATE_BETTING) {
            blinkResultLamps();
            playRandomMusic();
            setGameState(STATE_BETTING);
            backToBetting();
        }
        ++roundsFinished;
    });
}

void SSGooGameLayer::blinkResultLamps()
{
    for (int p : delegate->getData()->resultLamps) {
        if (p == ALL_LAMPS) {
            for (int all = 0; all < LAMP_COUNT; ++all) {
                lightOn(all);
                blinkLamp(all);
            }
            // ALL_LAMPS already covers the ring, so the remaining entries are ignored.
            return;
        }
        if (!onRing(p))
            continue; // never blinked: no such lamp
        lightOn(p);
        blinkLamp(p);
    }
}

void SSGooGameLayer::playRandomMusic()
{
    SoundPlayer::getInstance()->pauseMusic();
    int n = random(1, 11);
    // Two digits are always written, giving C01 to C11.
    std::string path = formatText("Sound/SSGoo/music/C%02d.mp3", n);
    SoundPlayer::getInstance()->playMusic(path.c_str(), true, 1.0f);
}

void SSGooGameLayer::playFruitSound(int p)
{
    if (onRing(p) && LAMP_FRUITS[p].sound)
        effect(LAMP_FRUITS[p].sound);
}

void SSGooGameLayer::playLuckySound(int code)
{
    static const std::pair<int, const char*> kSounds[] = {{2, "Y115"}, {3, "Y114"}, {4, "Y117"}, {5, "Y122"},
                                                          {6, "Y123"}, {7, "Y119"}, {99, "Y120"}};
    // A code missing from the table plays nothing.
    for (const auto& s : kSounds)
        if (s.first == code)
            effect(s.second);
}

} // namespace SSGoo
