/*
 * Carries one round of the wheel from the server's report to a cleared board. Login and room state
 * only fill labels, chips and history. A play result starts the car run and schedules showResult
 * on this node. showResult opens the panel and schedules two further actions, one closing it and
 * one giving hover and music back. The flags resultOpen and resumed keep these from taking effect
 * twice, whichever comes first.
 */
#include "Benz/BenzGameScene.h"

#include "Benz/BenzGameLayer.h"
#include "Benz/UI/BenzResultLayer.h"
#include "2d/Scene.h"
#include "actions/Actions.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/SoundPlayer.h"

using namespace cocos2d;

namespace Benz {

namespace {
// Seconds from the panel's opening to the return of hover and music, counted independently of the
// result time.
constexpr float kResumeSeconds = 2.0f;
}

Scene* BenzGameScene::createScene()
{
    Scene* scene = Scene::create();
    if (BenzGameScene* layer = BenzGameScene::create())
        scene->addChild(layer);
    return scene;
}

BenzGameScene* BenzGameScene::create()
{
    auto* layer = new BenzGameScene();
    // The qualified call runs cocos2d's own Layer::init and bypasses any override; board, panel
    // and menu are added by buildScene.
    if (layer->Layer::init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void BenzGameScene::buildScene()
{
    board = BenzGameLayer::create(this, delegate);
    if (board)
        addChild(board);
    resultLayer = BenzResultLayer::create();
    if (resultLayer) {
        addChild(resultLayer);
        resultLayer->setScene(this);
    }
    // Z order 1 keeps the menu above the board and the panel, which both sit at 0.
    if (UIMainMenu* menu = UIMainMenu::create()) {
        menu->returnCallback = [this] { showExitDialog(); };
        addChild(menu, 1);
    }
    if (resultLayer)
        resultLayer->setVisible(false);
    SoundPlayer::getInstance()->playMusic("Sound/benz/Benz_wait.mp3", true, 1.0f);
}

void BenzGameScene::onLogin()
{
    // Comes before the board check, so the heartbeat starts even if the board could not be
    // created.
    startHeartbeat();
    if (!board)
        return;
    BenzData& data = delegate->getData();
    board->setUserIdLabel(data.getUserId());
    board->setGoldLabel(data.getGold());
    board->setRoomInfo(data.getRoomName(), data.getServiceRate(), data.getTotalLimit(), data.getAreaLimit());
    board->setScoreLabel(0);
    board->setBetLabel(0);
}

void BenzGameScene::onRoomState()
{
    if (!board)
        return;
    BenzData& data = delegate->getData();
    for (int chip = 0; chip < kChips; ++chip)
        board->setChipValue(chip, data.getChipValue(chip));
    board->setChipsEnabled(true);
    board->setRoomInfo(data.getRoomName(), data.getServiceRate(), data.getTotalLimit(), data.getAreaLimit());
    board->setHistoryCount(data.getHistoryCount());
    board->unlockBets();
}

void BenzGameScene::onPlayResult()
{
    if (!board)
        return;
    BenzData& data = delegate->getData();
    board->setBetLabel(data.getTotalBet());
    const float seconds = board->startRun(data.getResult());
    // The delay is the one startRun returns, so the panel waits for the run. The action belongs to
    // the scene, where stopAllActions can reach it.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { showResult(); })));
    delegate->resetBets();
}

// The two flags cover the round between them: the board's from the start of the run to its reset,
// resultOpen while the panel is up. Without a board only the panel counts.
bool BenzGameScene::acceptsPlayResult() const { return !resultOpen && !(board && board->isRoundActive()); }

void BenzGameScene::onPlayRefused()
{
    if (board)
        board->unlockBets();
}

void BenzGameScene::showResult()
{
    BenzData& data = delegate->getData();
    delegate->resetBets();
    if (board) {
        board->refreshAreaBets();
        board->setGoldLabel(data.getGold());
    }
    if (resultLayer)
        resultLayer->setResult(data.getResult(), data.getRoundWin());
    // Only a negative round win plays the losing sound; exactly 0 plays the winning one.
    SoundPlayer::getInstance()->playEffect(data.getRoundWin() < 0 ? "Sound/benz/Benz_Lose.mp3" : "Sound/benz/Benz_Win.mp3",
                                           false, 1.0f);
    if (board) {
        board->setScoreLabel(data.getTotalWin());
        // Round win and total win are read before this reset, while the result and the result time
        // are read after it, so the reset must leave those two alone.
        data.reset();
        board->setIdleLights(true);
        board->addHistoryResult(data.getResult());
    }
    if (resultLayer)
        resultLayer->showResult();
    resultOpen = true;
    resumed = false;
    runAction(Sequence::create(DelayTime::create(data.getResultTime()), CallFunc::create([this] { closeResult(); })));
    runAction(Sequence::create(DelayTime::create(kResumeSeconds), CallFunc::create([this] { resumeBoard(); })));
}

void BenzGameScene::closeResult()
{
    if (!resultOpen)
        return;
    resultOpen = false;
    // Drops whichever timers are still pending. After an early close by button, the old close
    // timer would otherwise shut the panel of a later round.
    stopAllActions();
    if (resultLayer)
        resultLayer->hideResult();
    if (board)
        board->resetRound();
    // A result time below the resume's 2 seconds: the close brings the hover and music back.
    if (!resumed)
        resumeBoard();
}

void BenzGameScene::resumeBoard()
{
    if (resumed)
        return;
    resumed = true;
    if (board)
        board->setHoverEnabled(true);
    SoundPlayer::getInstance()->resumeMusic();
}

} // namespace Benz
