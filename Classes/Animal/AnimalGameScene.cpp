/*
 * Passes the delegate's reports to the board and governs how long a round's result is shown. A
 * play result activates the mask and starts the light run; the board calls showResult when its
 * animation is over, and closeResult then records the result, resets the round and lifts the mask.
 * resultOpen makes sure each shown result is ended once, whether by time, by hand or by the next
 * result.
 */
#include "Animal/AnimalGameScene.h"

#include "Animal/AnimalGameLayer.h"
#include "Animal/UI/AnimalResultLayer.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "2d/Scene.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIMainMenu.h"

using namespace cocos2d;

namespace Animal {

namespace {
// The result panel's timed close.
constexpr int kCloseTag = 0x414e;
} // namespace

Scene* AnimalGameScene::createScene()
{
    Scene* scene = Scene::create();
    if (AnimalGameScene* layer = AnimalGameScene::create())
        scene->addChild(layer);
    return scene;
}

AnimalGameScene* AnimalGameScene::create()
{
    auto* layer = new AnimalGameScene();
    if (layer->Layer::init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Children of equal z-order draw in the order they are added: the mask over the board, the result
// panel over the mask. The menu's z-order of 1 keeps it above all three.
void AnimalGameScene::buildScene()
{
    board = AnimalGameLayer::create(this);
    if (board) {
        board->setDelegate(delegate);
        addChild(board);
    }
    mask = AnimalMaskLayer::create(0);
    if (mask)
        addChild(mask);
    resultLayer = AnimalResultLayer::create(this);
    if (resultLayer)
        addChild(resultLayer);
    if (UIMainMenu* menu = UIMainMenu::create()) {
        menu->returnCallback = [this] { showExitDialog(); };
        addChild(menu, 1);
    }
    if (mask)
        mask->setActive(false);
}

void AnimalGameScene::onLogin()
{
    startHeartbeat();
    if (!board)
        return;
    AnimalData& data = delegate->getData();
    board->setUserIdLabel(data.getUserId());
    board->setGoldLabel(static_cast<float>(data.getGold()));
    board->setRoomInfo(data.getRoomName(), data.getServiceRate());
    board->setScoreLabel(0);
}

void AnimalGameScene::onRoomState()
{
    if (!board)
        return;
    AnimalData& data = delegate->getData();
    // Chip values go in before the chips are enabled, so none can be chosen with an old value.
    for (int chip = 0; chip < kChips; ++chip)
        board->setChipValue(chip, data.getChipValues()[chip]);
    board->setChipsEnabled(true);
    board->setAreaLimitLabel(data.getAreaLimit());
    board->setTotalLimitLabel(data.getTotalLimit());
    board->setHistoryCount(data.getHistoryCount());
    board->unlockBets();
}

void AnimalGameScene::onPlayResult()
{
    // A result while the last one's panel is open starts the next round: the open round ends now,
    // once, and its timed close is dropped, so nothing of it acts during the new run.
    if (resultOpen)
        endShownRound();
    if (mask)
        mask->setActive(true);
    if (board)
        board->startLightRun(delegate->getData().getResult());
}

// A refusal that answers Start gives the bets back. Once a round is being shown, closeResult is
// what opens the board.
void AnimalGameScene::onPlayRefused()
{
    if (board && (board->isRoundOn() || resultOpen)) {
        log("Animal: a refusal while a round is shown leaves the board locked");
        return;
    }
    if (board)
        board->unlockBets();
}

// The flag falls first, so a later closeResult returns at once. The history gets shownResult
// because, when a new result forces this ending, the data already holds the new one.
void AnimalGameScene::endShownRound()
{
    resultOpen = false;
    stopAllActionsByTag(kCloseTag);
    if (resultLayer)
        resultLayer->hideResult();
    if (board)
        board->addHistoryResult(shownResult);
}

void AnimalGameScene::showResult()
{
    AnimalData& data = delegate->getData();
    const float win = static_cast<float>(data.getRoundWin());
    if (board)
        board->setScoreLabel(data.getTotalWin());
    if (resultLayer)
        resultLayer->showResult(data.getResult(), win);
    resultOpen = true;
    shownResult = data.getResult();
    Action* close = Sequence::create(DelayTime::create(data.getResultTime()), CallFunc::create([this] { closeResult(); }));
    // The tag lets endShownRound cancel this close, which would otherwise shut the next result's
    // panel early.
    close->setTag(kCloseTag);
    runAction(close);
}

// Goes further than endShownRound: with no new run waiting, the bets are cleared, the lock opens
// and the mask is lifted.
void AnimalGameScene::closeResult()
{
    if (!resultOpen)
        return;
    endShownRound();
    if (board)
        board->resetRound();
    if (mask)
        mask->setActive(false);
}

} // namespace Animal
