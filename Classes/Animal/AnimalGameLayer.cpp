/*
 * Draws the board, takes the player's bets and runs a light round the wheel to the server's
 * result. placeBet checks a bet and stores it in the delegate's AnimalData; Start sends the bets
 * and locks the board. startLightRun then prepares a list of step delays, onRunTick moves the
 * light until the list is used up, and finishRun shows the animal, whose animation ends in
 * onResultAnimalDone and opens the scene's result panel. The board takes bets again once
 * resetRound or unlockBets clears the lock.
 */
#include "Animal/AnimalGameLayer.h"

#include "Animal/AnimalDelegate.h"
#include "Animal/AnimalGameScene.h"
#include "Animal/AnimalHistory.h"
#include "Animal/AnimalLightRun.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "common/Wheel/WheelBets.h"
#include "common/Wheel/WheelHistory.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace Animal {

namespace {
const char* kClickSound = "Animal/animal_btn_click.mp3";
const char* kOverSound = "Animal/animal_btn_over.mp3";
const char* kChipSound = "Animal/animal_chip.mp3";
const char* kTickSound = "Animal/animal_time_alarm.mp3";
const char* kMusic = "Animal/animal_bgm.mp3";
constexpr size_t kMostLabelBytes = 64; // names from the server shown on the board

void play(const char* sound) { SoundPlayer::getInstance()->playEffect(sound, false, 1.0f); }

// Gold with two decimals, never in exponent form.
std::string goldText(double gold) { return fixedAmountText(gold); }

std::string shownText(const std::string& server) { return cutUtf8(validUtf8(server), kMostLabelBytes); }

// A label the layout lacks, or has as another type, is a null pointer after the cast and is
// skipped.
void setLabel(ui::TextBMFont* label, const std::string& text)
{
    if (label)
        label->setString(text);
}
} // namespace

// The board goes to the autorelease pool only when both init steps succeed, so the caller must add
// it to a parent to keep it. A failed board was never handed over and is deleted directly.
AnimalGameLayer* AnimalGameLayer::create(AnimalGameScene* scene)
{
    auto* board = new AnimalGameLayer();
    if (board->Layer::init() && board->initBoard(scene)) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool AnimalGameLayer::initBoard(AnimalGameScene* owner)
{
    scene = owner;
    initUI();
    initState();
    return true;
}

void AnimalGameLayer::initUI()
{
    root = CSLoader::createNode("AnimalGameLayer.csb");
    addChild(root);
    infoNode = findNode(root, "Node_xinxi");
    idLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_id"));
    goldLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_gold"));
    scoreLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_score"));
    betLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_bet"));
    areaLimitLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_slimited"));
    roundLimitLabel = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, "BitmapFontLabel_alimited"));
    buttonNode = findNode(root, "Node_buttons");
    startButton = dynamic_cast<ui::Button*>(findNode(buttonNode, "Button_start"));
    clearButton = dynamic_cast<ui::Button*>(findNode(buttonNode, "Button_clear"));
    for (ui::Button* button : {startButton, clearButton}) {
        if (!button)
            continue;
        // One listener serves both buttons and tells them apart by this name, so "start" must
        // match the test in onButtonTouched.
        button->setName(button == startButton ? "start" : "clear");
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
    }
    chips.attach(buttonNode, [this] { onChipToggled(); });
    resultNode = findNode(root, "Node_result");
    resultAnimal = dynamic_cast<Sprite*>(findNode(resultNode, "Sprite_result"));
    resultBackground = dynamic_cast<Sprite*>(findNode(resultNode, "Sprite_bg"));
    roomLabel = dynamic_cast<ui::Text*>(findNode(root, "Text_roominfo"));
    frameNode = findNode(root, "Node_frame");
    // The number in the sprite's name is the wheel position: currentFrame, targetFrame and
    // FRAME_ANIMALS use the same index, 0 to 27.
    for (int i = 0; i < kFrames; ++i)
        frames[i] = dynamic_cast<Sprite*>(findNode(frameNode, "Sprite_frame_" + std::to_string(i)));
    flash = dynamic_cast<Sprite*>(findNode(frameNode, "Sprite_flash"));
    touchLayer = AnimalTouchLayer::create(this);
    if (touchLayer)
        addChild(touchLayer);
    history = createAnimalHistory();
    if (history)
        addChild(history);
    butterflyPanel = dynamic_cast<ui::Layout*>(findNode(root, "Panel_butterfly"));
    playStarTimeline();
    addButterflies();
}

// Runs after initUI, since it works on the nodes found there. Chips stay disabled until a room
// state brings their values, and Start until a bet is accepted.
void AnimalGameLayer::initState()
{
    stepIndex = frameCounter = tickCounter = currentFrame = 0;
    litFrame = nullptr;
    chips.choose(wheel::ChipCheckBoxes::kNone);
    if (startButton)
        startButton->setEnabled(false);
    if (roomLabel)
        roomLabel->setString("");
    setChipsEnabled(false);
    if (resultNode)
        resultNode->setVisible(false);
    if (flash)
        flash->setVisible(false);
    darkenFrames();
}

void AnimalGameLayer::playStarTimeline()
{
    cocostudio::timeline::ActionTimeline* timeline = CSLoader::createTimeline("AnimalGameLayer.csb");
    if (!timeline || !root)
        return;
    // The range has to be registered under its name before play can find it; it then loops.
    timeline->addAnimationInfo("star", 0, 300);
    root->runAction(timeline);
    timeline->play("star", true);
}

void AnimalGameLayer::addButterflies()
{
    if (!butterflyPanel)
        return;
    // The panel's position is taken as its corner, whatever its anchor.
    Vec2 corner = butterflyPanel->getPosition();
    Size size = butterflyPanel->getContentSize();
    for (int i = 0; i < 2; ++i) {
        AnimalButterfly* butterfly = AnimalButterfly::create();
        if (!butterfly)
            continue;
        addChild(butterfly);
        // The edges go in as left, right, top, bottom: a panel at (100, 50) of 400 by 300 gives
        // 100, 500, 350, 50.
        butterfly->setArea(corner.x, corner.x + size.width, corner.y + size.height, corner.y);
        butterfly->start();
        if (i == 1)
            butterfly->shrink();
        butterflies.push_back(butterfly);
    }
}

void AnimalGameLayer::onEnter()
{
    Layer::onEnter();
    SoundPlayer::getInstance()->playMusic(kMusic, true, 1.0f);
}

std::string AnimalGameLayer::labelText(const char* name) const
{
    auto* label = dynamic_cast<ui::TextBMFont*>(findNode(infoNode, name));
    return label ? label->getString() : std::string("<missing>");
}

void AnimalGameLayer::setUserIdLabel(const std::string& text) { setLabel(idLabel, shownText(text)); }
void AnimalGameLayer::setGoldLabel(double gold) { setLabel(goldLabel, goldText(gold)); }
void AnimalGameLayer::setScoreLabel(double score) { setLabel(scoreLabel, amountText(score)); }
void AnimalGameLayer::setBetLabel(float bet) { setLabel(betLabel, amountText(static_cast<double>(bet))); }
void AnimalGameLayer::setAreaLimitLabel(float limit) { setLabel(areaLimitLabel, amountText(static_cast<double>(limit))); }
void AnimalGameLayer::setTotalLimitLabel(float limit) { setLabel(roundLimitLabel, amountText(static_cast<double>(limit))); }
void AnimalGameLayer::setChipValue(int chip, float value) { chips.setValue(chip, value); }
void AnimalGameLayer::setChipsEnabled(bool on) { chips.setEnabled(on); }

void AnimalGameLayer::setRoomInfo(const std::string& name, double rate)
{
    if (roomLabel)
        roomLabel->setString(wheel::roomRateLabel(shownText(name), static_cast<float>(rate)));
}

// Besides filling the strip, this puts the light's starting point on one of the frames of the
// newest seeded result, so the next run sets off from there.
void AnimalGameLayer::setHistoryCount(int count)
{
    if (!history)
        return;
    history->seedRandom(count);
    // A run under way keeps its own position.
    if (!running)
        currentFrame = frameCounter = pickFrameForResult(history->getLastResult());
}

void AnimalGameLayer::addHistoryResult(int result)
{
    if (history)
        history->addResult(result);
}

// Ends the round completely. roundOn has to fall together with the lock, or unlockBets would go on
// ignoring refusals and room states in the next round.
void AnimalGameLayer::resetRound()
{
    clearBets();
    roundOn = false;
    locked = false;
}

// roundOn is set by startLightRun and not by Start, so between Start and the result this call does
// open the board.
void AnimalGameLayer::unlockBets()
{
    // A room state during a round changes the chips and limits, not the lock.
    if (!roundOn)
        locked = false;
}

void AnimalGameLayer::onChipToggled()
{
    play(kOverSound);
}

void AnimalGameLayer::placeBet(int area)
{
    const int chip = chips.selected();
    if (locked || chip == wheel::ChipCheckBoxes::kNone || !delegate)
        return;
    AnimalData& data = delegate->getData();
    // The check comes before any change, so a refused chip leaves bets, labels and Start untouched
    // and shows only the warning for its code, 1 to 3.
    int refusal = data.canBet(chip, area);
    if (refusal != 0) {
        if (scene)
            scene->showWarning(TextTable::getInstance()->getString(wheel::betRefusalKey(refusal)));
        return;
    }
    data.addBet(chip, area);
    refreshBets();
    // Any handled press of Start or Clear switches Start off; an accepted bet is what brings it
    // back.
    if (startButton)
        startButton->setEnabled(true);
    play(kChipSound);
    // The stored gold still includes the stakes, so the label subtracts them: 100 gold with 30 bet
    // reads 70.
    setGoldLabel(data.getGold() - data.getTotalBet());
}

// Redraws all areas from the stored amounts instead of just the changed one, so the same call
// serves a new bet and a cleared board.
void AnimalGameLayer::refreshBets()
{
    if (!delegate)
        return;
    AnimalData& data = delegate->getData();
    for (int area = 1; area <= kAreas; ++area)
        if (touchLayer)
            touchLayer->setAreaBet(area, data.getBet(area));
    setBetLabel(static_cast<float>(data.getTotalBet()));
}

void AnimalGameLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* button = dynamic_cast<ui::Button*>(sender);
    // Only a press released on the button counts, and none while locked, so bets already sent can
    // be neither sent again nor cleared.
    if (type != ui::Widget::TouchEventType::ENDED || !button || locked)
        return;
    play(kClickSound);
    // Off after either button: Start has just used the bets and Clear leaves none to send.
    if (startButton)
        startButton->setEnabled(false);
    if (button->getName() == "start") {
        if (delegate)
            delegate->sendBet();
        if (touchLayer)
            touchLayer->enableGroupButtons();
        locked = true;
    } else {
        clearBets();
    }
}

// Serves both the Clear button and resetRound. The data is emptied first because refreshBets reads
// it back; with no stakes left, the gold label shows the full stored gold.
void AnimalGameLayer::clearBets()
{
    if (!delegate)
        return;
    AnimalData& data = delegate->getData();
    data.reset();
    refreshBets();
    if (touchLayer)
        touchLayer->resetAreas();
    setGoldLabel(data.getGold());
}

// Stopping the background's actions also drops the callback at the end of its sequence, which
// would otherwise open the old result's panel in the middle of the new run.
void AnimalGameLayer::startLightRun(int result)
{
    // A result during a run starts it again from where the light is: nothing of the old run,
    // its stop animation included, is left to finish.
    if (resultBackground)
        resultBackground->stopAllActions();
    if (resultNode)
        resultNode->setVisible(false);
    if (flash) {
        flash->stopAllActions();
        flash->setVisible(false);
    }
    runResult = result;
    // A result without a frame gives -1. The run then ends on frame 27, and finishRun looks at
    // targetFrame again so that this stop wins no area.
    targetFrame = pickFrameForResult(result);
    const bool extraLap = std::rand() % 2 == 1;
    // From frame 5 to frame 12 without the extra lap this is 84 + 12 - 5 = 91 steps.
    const int steps = runStepCount(targetFrame, currentFrame, extraLap);
    darkenFrames();
    stepDelays = buildStepDelays(steps);
    stepIndex = 0;
    tickCounter = 0;
    // The counter starts at the light's place because the step count is relative to it. It grows
    // without wrapping during the run: 5 + 91 = 96, and 96 % 28 is frame 12.
    frameCounter = currentFrame;
    running = true;
    roundOn = true;
    locked = true;
    // Scheduling a selector that is already scheduled adds no second timer, so a restarted run
    // keeps its speed.
    schedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::onRunTick), kRunTickSeconds);
}

// Each tick either waits or moves the light one frame. A delay of 4 means four waiting ticks and a
// move on the fifth, nominally 0.05 seconds; the tick after the last move ends the run.
void AnimalGameLayer::onRunTick(float)
{
    const int steps = static_cast<int>(stepDelays.size());
    if (stepIndex < steps) {
        if (tickCounter >= stepDelays[static_cast<size_t>(stepIndex)]) {
            // Asked before stepIndex grows, since stepTicks counts steps from 0.
            if (stepTicks(stepIndex, steps))
                play(kTickSound);
            ++stepIndex;
            ++frameCounter;
            // Adding kFrames keeps a negative counter in range. A start at -1, left by a last
            // result without a frame, moves to frame 0 on its first step.
            currentFrame = ((frameCounter % kFrames) + kFrames) % kFrames;
            lightFrame(currentFrame);
            tickCounter = 0;
        } else {
            ++tickCounter;
        }
        return;
    }
    finishRun();
}

// Only the run ends here: roundOn and locked stay set until the result panel closes, so no bet
// gets in while the result is shown.
void AnimalGameLayer::finishRun()
{
    stepIndex = 0;
    running = false;
    unschedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::onRunTick));
    frameCounter = currentFrame;
    // A step list has at least eight entries, so currentFrame has been wrapped into 0 to 27 by now
    // and can index the table.
    const int animal = FRAME_ANIMALS[currentFrame];
    showResultAnimal(animal);
    spinFlash(currentFrame);
    // Passing -1 for a run without a target makes winningAreas return nothing, although the light
    // stands on a real frame.
    for (int area : winningAreas(runResult, targetFrame >= 0 ? currentFrame : -1))
        if (touchLayer)
            touchLayer->blinkAreaFrame(area);
    // The new gold was stored when the reply arrived; the label takes it only now that the light
    // has stopped.
    if (delegate)
        setGoldLabel(delegate->getData().getGold());
}

void AnimalGameLayer::lightFrame(int frame)
{
    fadeLitFrame();
    if (Sprite* sprite = getFrame(frame)) {
        // A fade still running on this sprite would pull the opacity down again, so it is stopped
        // before the sprite is lit.
        sprite->stopAllActions();
        sprite->setOpacity(255);
        litFrame = sprite;
    }
}

void AnimalGameLayer::fadeLitFrame()
{
    // The fade outlasts the quick middle steps: 0.4 seconds against about 0.05 a step leaves a
    // tail of roughly eight frames.
    if (litFrame)
        litFrame->runAction(FadeOut::create(0.4f));
}

// Fades are stopped before the opacity is set, or they would write their own values over it.
// Forgetting litFrame means the next step has no old frame to fade.
void AnimalGameLayer::darkenFrames()
{
    for (Sprite* frame : frames)
        if (frame) {
            frame->stopAllActions();
            frame->setOpacity(0);
        }
    litFrame = nullptr;
}

void AnimalGameLayer::showResultAnimal(int animal)
{
    play(formatCut(64, "Animal/animal_%d.mp3", animal).c_str());
    if (resultNode)
        resultNode->setVisible(true);
    // The bounds protect both animation tables, which are indexed by the animal's number.
    if (resultAnimal && animal >= 1 && animal <= 9) {
        resultAnimal->stopAllActions();
        resultAnimal->runAction(Animate::create(
            createFrameAnimation(ANIMAL_ANIMATIONS[animal], 1, ANIMAL_ANIMATION_FRAMES[animal], false, 2.0f, 1)));
    }
    if (!resultBackground) {
        // With no background there is no sequence to report the end, so the round moves on at
        // once; otherwise the board would stay locked.
        onResultAnimalDone();
        return;
    }
    resultBackground->stopAllActions();
    // The callback follows the spin, so the panel opens after 3 seconds. The pulse lasts 0.7 + 0.8
    // + 0.7 + 0.8 = 3 seconds too, and both end together.
    auto* spin = Sequence::create(RotateBy::create(3.0f, 360.0f), CallFunc::create([this] { onResultAnimalDone(); }));
    auto* pulse = Sequence::create(ScaleTo::create(0.7f, 0.6f), ScaleTo::create(0.8f, 0.8f), ScaleTo::create(0.7f, 0.6f),
                                   ScaleTo::create(0.8f, 0.8f));
    resultBackground->runAction(Spawn::create(spin, pulse));
}

void AnimalGameLayer::spinFlash(int frame)
{
    Sprite* over = getFrame(frame);
    if (!flash || !over)
        return;
    flash->setPosition(over->getPosition());
    flash->setVisible(true);
    // An older sequence would end in its own Hide and take the flash away too early.
    flash->stopAllActions();
    auto* spin = Sequence::create(RotateBy::create(3.0f, 360.0f), Hide::create());
    auto* pulse = Sequence::create(ScaleTo::create(0.7f, 0.9f), ScaleTo::create(0.8f, 1.1f), ScaleTo::create(0.7f, 0.9f),
                                   ScaleTo::create(0.8f, 1.1f));
    flash->runAction(Spawn::create(spin, pulse));
}

// Runs once the result animation has played out. The panel is opened before the bets are dropped,
// and the lock stays on: the scene lifts it through resetRound when the panel closes.
void AnimalGameLayer::onResultAnimalDone()
{
    if (resultNode)
        resultNode->setVisible(false);
    if (scene)
        scene->showResult();
    if (delegate)
        delegate->resetBets();
    if (touchLayer)
        touchLayer->resetAreas();
}

} // namespace Animal
