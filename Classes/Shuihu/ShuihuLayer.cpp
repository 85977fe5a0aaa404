/*
 * Shows one slot round from the start of a spin to the end of its win. startSpin rolls the reels,
 * the stop event brings control to onSlotStop, and a positive last win goes through showWin to a
 * line-by-line show or a special prize, both ending in endWin. From there the round goes idle,
 * spins again in auto play or switches to the bonus ring. The steps in between are queued by
 * afterDelay as actions on this layer, so resetCells cancels whatever is pending, and a step meant
 * to follow a reset must be queued after it.
 */
#include "Shuihu/ShuihuLayer.h"

#include "GameHall/LoadingScene.h"
#include "Shuihu/RollNode.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/ShuihuTables.h"
#include "Shuihu/UIShuihuNode.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "ui/Helper.h"

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;
using namespace shuihu;

namespace {

constexpr float kStartDelay = 0.5f;

Animate* frameAnimation(const char* format, int first, int last, float seconds, int loops)
{
    return Animate::create(createFrameAnimation(format, first, last, true, seconds, loops));
}

// The old actions stop first, because two running animations would both set the sprite's picture.
void playLoop(Sprite* sprite, const char* format, int last, float seconds)
{
    if (!sprite)
        return;
    sprite->stopAllActions();
    sprite->runAction(frameAnimation(format, 1, last, seconds, -1));
}

// A prize tune and the seconds playSpecialPrize keeps the cells animated; the wait follows this
// number, not the end of the sound.
struct SpecialTune {
    const char* file;
    float seconds;
};

// The mali flag matters only for a full screen, which then holds for 17 seconds instead of 13. The
// default branch serves kAllArms.
SpecialTune specialTune(int prizeType, bool mali)
{
    switch (prizeType) {
    case ShuihuLineEvaluator::kFullScreen:
        return mali ? SpecialTune{"Shuihu/FirstPart/SameIcon.mp3", 17} : SpecialTune{"Shuihu/FirstPart/Win2.mp3", 13};
    case ShuihuLineEvaluator::kAllMen: return {"Shuihu/FirstPart/SameMen.mp3", 11};
    default: return {"Shuihu/FirstPart/SameArms.mp3", 10};
    }
}

} // namespace

ShuihuLayer* ShuihuLayer::create(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    // A layer whose init fails is deleted directly, since it has not been given to the autorelease
    // pool yet.
    auto* layer = new ShuihuLayer();
    if (layer->init(owner, gameDelegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// initUI comes first: flagWait needs the flag bearer and resetState the panel, and both skip that
// work when the pointer is null.
bool ShuihuLayer::init(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    if (!initPart(owner, gameDelegate))
        return false;
    initUI();
    flagWait();
    resetState();
    return true;
}

void ShuihuLayer::initUI()
{
    // A node that is missing or of another type leaves a null pointer, which is why later code
    // tests reels, frames, line sprites and the panel before use.
    root = CSLoader::createNode("ShuihuScene.csb");
    addChild(root);
    drummer = dynamic_cast<Sprite*>(ui::Helper::seekNodeByName(root, "Sprite_soldierl"));
    flagBearer = dynamic_cast<Sprite*>(ui::Helper::seekNodeByName(root, "Sprite_soldierr"));
    lineHolder = ui::Helper::seekNodeByName(root, "Node_lines");
    reelHolder = ui::Helper::seekNodeByName(root, "Node_rollpos");
    frameHolder = ui::Helper::seekNodeByName(root, "Node_frames");
    // Every reel strip picture is made here, once, and not in the frames of the first spin.
    for (const char* strip : SHUIHU_ROLL_STRIP)
        SpriteFrameCache::getInstance()->getSpriteFrameByName(strip);
    ShuihuLineEvaluator* evaluator = delegate->getEvaluator();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Cells are numbered row by row: with five columns, row 1 and column 2 give cell 7,
            // held by Node_07.
            const int cell = row * kColumns + column;
            char name[32];
            RollNode* reel = RollNode::create();
            if (!reel)
                continue;
            reel->setup(row, column, evaluator->getCell(cell));
            std::snprintf(name, sizeof name, "Node_%02d", cell);
            Node* holder = reelHolder ? reelHolder->getChildByName(name) : nullptr;
            (holder ? holder : this)->addChild(reel);
            reels[cell] = reel;
        }
    for (int line = 1; line <= kLines; ++line) {
        char name[32];
        std::snprintf(name, sizeof name, "Sprite_line%d", line);
        lineSprites[line - 1] = lineHolder ? dynamic_cast<Sprite*>(lineHolder->getChildByName(name)) : nullptr;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        char name[32];
        std::snprintf(name, sizeof name, "Sprite_frame%02d", cell);
        frames[cell] = frameHolder ? dynamic_cast<Sprite*>(frameHolder->getChildByName(name)) : nullptr;
        if (frames[cell])
            frames[cell]->setVisible(false);
    }
    for (Sprite* line : lineSprites)
        if (line)
            line->setVisible(false);
    panel = UIShuihuNode::create(this, delegate);
    if (panel)
        addChild(panel, 10);
    notice = UINotice::create();
    if (notice) {
        // Between the return button and the title: the band right of the title holds buttons.
        notice->setStripWidth(505);
        notice->setPosition(25, 610);
        addChild(notice, 2000);
    }
    if (UIMainMenu* menu = UIMainMenu::create()) {
        addChild(menu, 3000);
        menu->returnCallback = [this] { showExitDialog(); };
        menu->useShuihuStyle();
    }
}

// The listeners are made anew on each entry. If onExit did not remove them, a second entry would
// add another stop listener and one stop would run onSlotStop twice.
void ShuihuLayer::onEnter()
{
    ShuihuPartLayer::onEnter();
    stopListener = EventListenerCustom::create(RollNode::kStopEvent, [this](EventCustom*) { onSlotStop(); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(stopListener, this);
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
}

void ShuihuLayer::onExit()
{
    getEventDispatcher()->removeEventListener(stopListener);
    getEventDispatcher()->removeEventListener(keyListener);
    stopListener = nullptr;
    keyListener = nullptr;
    ShuihuPartLayer::onExit();
}

void ShuihuLayer::onKeyReleased(EventKeyboard::KeyCode key, Event*)
{
    if (key == EventKeyboard::KeyCode::KEY_BACK)
        showExitDialog();
}

void ShuihuLayer::showExitDialog()
{
    if (scene) {
        scene->askToLeave();
        return;
    }
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                     CC_CALLFUNCN_SELECTOR(ShuihuLayer::onExitConfirmed));
}

// The scene's teardown sends the leave command and closes the connection.
void ShuihuLayer::onExitConfirmed(Node*) { Director::getInstance()->replaceScene(LoadingScene::createScene(0)); }

void ShuihuLayer::onLoginData()
{
    if (!panel)
        return;
    panel->setRoomName(room()->getRoomName());
    panel->setGold(player()->getGold());
}

void ShuihuLayer::onRoomData()
{
    if (!panel)
        return;
    panel->setRoomName(room()->getRoomName());
    panel->refreshGold();
}

void ShuihuLayer::showNotice(const std::string& text, int count)
{
    if (notice)
        notice->show(text, count);
}

void ShuihuLayer::flagWait()
{
    playLoop(flagBearer, "Shuihu/Animation/FlagWait/Flag_Wait_%02d.png", 11, 1.5f);
}

void ShuihuLayer::resetState()
{
    lineIndex = 0;
    state = kIdle;
    autoPlay = false;
    if (!panel)
        return;
    // A slot made afresh (after the double-up, the bonus ring or a part switch) shows the room and
    // the win or loss of the gold as the server last sent it, not the figure of the last spin.
    panel->setRoomName(room()->getRoomName());
    panel->refreshGold();
    player()->setWinLoss(player()->getWinLossSinceEntry());
    panel->setWinLoss(player()->getWinLoss());
    // A win above 0.01 credits puts the panel in win-waiting mode with that score, while the
    // layer's own state stays kIdle.
    const double broughtBack = credits(player()->getLastWin());
    if (broughtBack > 0.01) {
        panel->setMode(UIShuihuNode::kWinWaiting);
        panel->setScore(static_cast<float>(broughtBack));
    }
}

void ShuihuLayer::startSpin()
{
    // A result is the start of a new round whatever the slot was doing: the last round's win
    // display, its pending steps and its score go first.
    resetCells();
    if (panel)
        panel->setScore(0);
    state = kSpinning;
    SoundPlayer::getInstance()->playEffect("Shuihu/FirstPart/Start.mp3");
    // The evaluator must already hold the new grid, because each reel is handed its icon from
    // there as it starts.
    ShuihuLineEvaluator* evaluator = delegate->getEvaluator();
    for (int cell = 0; cell < kCells; ++cell)
        if (reels[cell])
            reels[cell]->startRoll(evaluator->getCell(cell));
    playLoop(drummer, "Shuihu/Animation/Drum/Drum_%02d.png", 14, 1.0f);
    playLoop(flagBearer, "Shuihu/Animation/FlagWind/Flag_Wind_%02d.png", 11, 0.5f);
    if (panel)
        panel->setMode(UIShuihuNode::kSpinning);
    UIWaiting::hide(this);
}

// The player's last win decides here, not the evaluator: a grid with runs but a last win of 0 goes
// straight to idle, and a positive win without runs still gets its show.
void ShuihuLayer::onSlotStop()
{
    flagWait();
    if (drummer)
        drummer->stopAllActions();
    if (player()->getLastWin() > 0) {
        if (panel)
            panel->setMode(UIShuihuNode::kWinWaiting);
        showWin();
        return;
    }
    if (panel)
        panel->setMode(UIShuihuNode::kIdle);
    state = kIdle;
    if (autoPlay) {
        // finishWin stops all actions of the layer through resetCells, so the delay before the
        // next spin has to be queued after it.
        finishWin();
        afterDelay(kStartDelay, [this] {
            if (panel)
                panel->spin();
        });
    }
}

// The step belongs to this layer's actions: it waits while the layer is paused and is dropped when
// the layer is cleaned up, so it can capture this.
void ShuihuLayer::afterDelay(float seconds, const std::function<void()>& then)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(then), nullptr));
}

// With five columns and a count of 3, direction 0 visits entries 0, 1, 2 of the line and direction
// 1 visits 4, 3, 2. The count is clamped so that it cannot read past the array. visit runs before
// this returns, so callers may capture their line by reference.
void ShuihuLayer::forRunCells(const SlotLine& line, const std::function<void(int)>& visit) const
{
    const int count = line.count < 0 ? 0 : line.count > kColumns ? kColumns : line.count;
    for (int i = 0; i < count; ++i)
        visit(line.cells[line.direction == 0 ? i : kColumns - 1 - i]);
}

// Runs of 3, 4 and 5 use entries 1, 2 and 3 of the box table; another length leaves the cell as it
// is.
void ShuihuLayer::showFrame(int cell, int runLength)
{
    Sprite* frame = getFrame(cell);
    if (!frame || runLength < 3 || runLength > 5)
        return;
    frame->setSpriteFrame(SHUIHU_BOX_FRAMES[runLength - 2]);
    frame->setVisible(true);
}

// With typeOnce each box plays once and hides itself; otherwise the boxes stay until resetCells.
// Old box actions stop first, or a leftover Hide could blank a box of the new animation.
void ShuihuLayer::animateAllCells(bool typeOnce)
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (Sprite* frame = frames[cell]) {
            frame->stopAllActions();
            frame->setVisible(true);
            if (typeOnce)
                frame->runAction(Sequence::create(frameAnimation("Shuihu/Public/Box/kuang_%02d.png", 2, 4, 0.4f, 1),
                                                  Hide::create(), nullptr));
            else
                frame->runAction(frameAnimation("Shuihu/Public/Box/kuang_%02d.png", 2, 4, 0.4f, -1));
        }
        if (reels[cell]) {
            if (typeOnce)
                reels[cell]->playType();
            else
                reels[cell]->playAct();
        }
    }
}

// A full screen steps through its lines and then gets the special prize. A screen of men or arms
// goes to the special prize without line steps, even if runs were found. Other wins go line by
// line to finishLines.
void ShuihuLayer::showWin()
{
    state = kShowingWin;
    if (panel)
        panel->setScore(static_cast<float>(credits(player()->getLastWin())));
    const int prizeType = delegate->getEvaluator()->getPrizeType();
    if (prizeType == ShuihuLineEvaluator::kFullScreen) {
        for (Sprite* frame : frames)
            if (frame)
                frame->setVisible(false);
        animateAllCells(true);
        lineIndex = 0;
        afterDelay(kStartDelay, [this] { showNextLine(); });
    } else if (prizeType == ShuihuLineEvaluator::kAllMen || prizeType == ShuihuLineEvaluator::kAllArms) {
        animateAllCells(true);
        afterDelay(kStartDelay, [this] { playSpecialPrize(); });
    } else {
        lineIndex = 0;
        showNextLine();
    }
}

// Shows one line, advances lineIndex and queues itself again. With three lines, the calls at about
// 0, 0.4 and 0.8 seconds show them, and the one at 1.2 seconds finds the list used up and starts
// the finale. An empty list goes there at once.
void ShuihuLayer::showNextLine()
{
    const std::vector<SlotLine>& lines = delegate->getEvaluator()->getLines();
    if (lineIndex >= lines.size()) {
        if (delegate->getEvaluator()->getPrizeType() == ShuihuLineEvaluator::kFullScreen)
            playSpecialPrize();
        else
            finishLines();
        return;
    }
    // Graying every reel must come before brightening the run, or the run would be grayed too.
    for (RollNode* reel : reels)
        if (reel)
            reel->showGray();
    const SlotLine line = lines[lineIndex];
    forRunCells(line, [this, &line](int cell) {
        showFrame(cell, line.count);
        if (reels[cell])
            reels[cell]->showBright();
    });
    for (Sprite* sprite : lineSprites)
        if (sprite)
            sprite->setVisible(false);
    if (Sprite* sprite = getLineSprite(line.line))
        sprite->setVisible(true);
    char sound[64];
    std::snprintf(sound, sizeof sound, "Shuihu/FirstPart/Light%d.mp3", std::rand() % 4 + 1);
    SoundPlayer::getInstance()->playEffect(sound);
    ++lineIndex;
    // The view is cleared between lines because showFrame only turns boxes on; those of the old
    // run would otherwise stay beside the new one.
    afterDelay(kLineSeconds, [this] {
        for (RollNode* reel : reels)
            if (reel)
                reel->showBright();
        for (Sprite* sprite : lineSprites)
            if (sprite)
                sprite->setVisible(false);
        for (Sprite* frame : frames)
            if (frame)
                frame->setVisible(false);
        showNextLine();
    });
}

// Shows the found lines together. A cell shared by two lines keeps the box of the later one: a run
// of 3 after a run of 5 leaves the box for 3.
void ShuihuLayer::finishLines()
{
    const std::vector<SlotLine>& lines = delegate->getEvaluator()->getLines();
    for (const SlotLine& line : lines)
        forRunCells(line, [this, &line](int cell) {
            showFrame(cell, line.count);
            if (reels[cell])
                reels[cell]->playTypeThenAct();
        });
    if (!lines.empty()) {
        const SlotLine& last = lines.back();
        char sound[64];
        // The table entry is itself a format string that takes the run length; only the last line
        // is heard.
        std::snprintf(sound, sizeof sound, SHUIHU_LINE_SOUNDS[checkedIcon(last.icon, "line")], last.count);
        SoundPlayer::getInstance()->playEffect(sound);
    }
    afterDelay(kFinaleSeconds, [this] {
        // The reset comes before endWin, which may queue the bonus switch or the next spin; the
        // other way round would cancel it. cocos2d keeps the action being stepped alive, so
        // stopping all actions from inside one works.
        resetCells();
        endWin(false);
    });
}

void ShuihuLayer::playSpecialPrize()
{
    ShuihuLineEvaluator* evaluator = delegate->getEvaluator();
    const SpecialTune tune = specialTune(evaluator->getPrizeType(), evaluator->hasMali());
    SoundPlayer::getInstance()->playMusic(tune.file, false);
    animateAllCells(false);
    afterDelay(tune.seconds, [this] {
        resetCells();
        endWin(true);
    });
}

void ShuihuLayer::endWin(bool special)
{
    if (special)
        SoundPlayer::getInstance()->playEffect("Shuihu/FirstPart/Win1.mp3");
    // The bonus needs both the evaluator's mali flag and a positive game count from the player.
    // During the pause kToBonus keeps setAuto from spinning, since that asks for kIdle.
    if (delegate->getEvaluator()->hasMali() && player()->getMaliGames() > 0) {
        state = kToBonus;
        afterDelay(kStartDelay, [this] {
            if (scene)
                scene->switchLayer(ShuihuGameScene::kBonusRing);
        });
        return;
    }
    // Without auto play the score is not taken here; it is left for finishWin, or cleared by the
    // next startSpin.
    state = kIdle;
    if (autoPlay) {
        finishWin();
        afterDelay(kStartDelay, [this] {
            if (panel)
                panel->spin();
        });
    }
}

// The first call ends the queued steps of the layer. Box animations run on the frame sprites, so
// they need their own stop; the drummer and the flag bearer keep moving for the same reason.
void ShuihuLayer::resetCells()
{
    stopAllActions();
    for (RollNode* reel : reels)
        if (reel)
            reel->resetImage();
    for (Sprite* frame : frames)
        if (frame) {
            frame->stopAllActions();
            frame->setVisible(false);
        }
    for (Sprite* sprite : lineSprites)
        if (sprite)
            sprite->setVisible(false);
}

void ShuihuLayer::finishWin()
{
    state = kIdle;
    // All sound stops before the score effect starts, or the effect would be cut off too.
    SoundPlayer::getInstance()->stopAll();
    resetCells();
    if (!panel)
        return;
    panel->setMode(UIShuihuNode::kIdle);
    if (player()->getLastWin() > 0)
        SoundPlayer::getInstance()->playEffect("Shuihu/FirstPart/GetScore.mp3");
    panel->takeScore();
}

// The state is not changed here; that waits for the stop event and onSlotStop.
void ShuihuLayer::stopReels()
{
    SoundPlayer::getInstance()->stopAll();
    SoundPlayer::getInstance()->playEffect("Shuihu/FirstPart/OtherWave1.mp3");
    for (RollNode* reel : reels)
        if (reel && reel->isRolling())
            reel->stopRoll();
}

// Turned on while idle, it spins at once. In another state the flag is only stored, and onSlotStop
// or endWin reads it when the round ends.
void ShuihuLayer::setAuto(bool on)
{
    autoPlay = on;
    if (panel)
        panel->setAuto(on);
    if (on && state == kIdle && panel)
        panel->spin();
}

void ShuihuLayer::openHelp()
{
    if (scene)
        scene->openHelp();
}
