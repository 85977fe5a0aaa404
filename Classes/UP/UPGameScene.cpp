/*
 * Passes what the delegate reports from the server on to the roulette board, and shows a warning
 * when a play fails. A room state opens betting, and an accepted play starts the spin unless one
 * is already running or its number is out of range. The board may be missing if its creation
 * failed, so each report tests for it first.
 */
#include "UP/UPGameScene.h"

#include "UP/UPGameLayer.h"
#include "2d/Scene.h"
#include "base/ccLog.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/GameUI/BetBoard.h"
#include "common/PublicUI/UIMainMenu.h"

using namespace cocos2d;

Scene* UPGameScene::createScene()
{
    Scene* scene = Scene::create();
    if (UPGameScene* layer = create())
        scene->addChild(layer);
    return scene;
}

UPGameScene* UPGameScene::create()
{
    auto* layer = new UPGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void UPGameScene::buildScene()
{
    // The board keeps this delegate pointer, so the delegate must exist before the scene is built.
    board = UPGameLayer::create(this, delegate);
    if (board)
        addChild(board, 0);
    if (UIMainMenu* menu = UIMainMenu::create()) {
        addChild(menu, 1);
        menu->returnCallback = [this] { showExitDialog(); };
    }
    SoundPlayer::getInstance()->playMusic("Sound/UUpan/gamebgmusic.mp3", true, 1.0f);
}

void UPGameScene::beforeLeave() { betboard::setSystemCursorVisible(true); }

void UPGameScene::onLogin()
{
    startHeartbeat();
    if (board)
        board->setRoomName(delegate->getRoomInfo()->getRoomName(), delegate->getRoomInfo()->getLoginValue5());
}

// The score label starts at 0 with each room state, and a new history replaces the old one.
void UPGameScene::onRoomState()
{
    if (!board)
        return;
    const UPPlayerInfo* player = delegate->getPlayerInfo();
    board->updateGold(static_cast<float>(player->getGold()));
    board->updatePlayerId(player->getPlayerId());
    board->updateScore(0);
    board->setState(Betting);
    board->showChipValues();
    board->createHistory();
}

void UPGameScene::onPlayResult()
{
    if (!board)
        return;
    // Tested before the state changes below, since afterwards a first result would look like a
    // second one.
    if (board->getState() == Spinning) {
        log("roulette: play result during a spin, ignored");
        return;
    }
    if (!delegate->isResultInRange()) {
        board->closeRoundAtOnce();
        showWarning(serverErrorText(-9, 0));
        return;
    }
    board->setState(Spinning);
    board->spin();
}

void UPGameScene::onGoldUpdate()
{
    if (board)
        board->updateGold(static_cast<float>(delegate->getPlayerInfo()->getGold()));
}

// The board is unlocked before the warning appears, so the player can change the bets or try
// again.
void UPGameScene::onPlayRefused(const std::string& text)
{
    if (board)
        board->onPlayRefused();
    showWarning(text);
}
