/*
 * Passes the delegate's reports on to a single board layer and sizes the window for either
 * orientation. Once buildScene has made the board and the menu, login fills in the room name, and
 * the room state sets gold and jackpot and starts the jackpot timer and the idle lamps. A play
 * result starts the lamps only if the board is waiting for a spin and the stop lamp is valid. The
 * board pointer may be null, so handlers test it before touching the board, while warnings for
 * refusals appear either way.
 */
#include "SSGoo/SSGooGameScene.h"

#include "SSGoo/SSGooGameLayer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/ServerValues.h"
#include "platform/Device.h"
#include "platform/GLView.h"

#include <cmath>
#include <string>

using namespace cocos2d;

namespace SSGoo {

namespace {
constexpr float kWindowShare = 0.85f;
} // namespace

// Scales one side of the screen and derives the other from the design ratio. A 1920 x 1080 screen
// in portrait gives a height of 1080 * 0.85 = 918 and a width of about 620.6.
WindowSizes orientationSizes(bool portrait, const Size& screen)
{
    WindowSizes sizes;
    if (portrait) {
        sizes.design = Size(768, 1136);
        float height = screen.height * kWindowShare;
        float width = screen.height * 768.0f * kWindowShare / 1136.0f;
        sizes.frame = Size(width, height);
    } else {
        sizes.design = Size(1136, 640);
        float width = screen.width * kWindowShare;
        float height = screen.width * 640.0f * kWindowShare / 1136.0f;
        sizes.frame = Size(width, height);
    }
    // The design size follows the frame's shape so that show-all leaves no bars.
    float sx = sizes.frame.width / sizes.design.width;
    // Both scales are equal on paper, so they differ only by float rounding. The design side with
    // the smaller scale is shortened until they match.
    float sy = sizes.frame.height / sizes.design.height;
    if (sx > sy)
        sizes.design.height = sizes.design.height * sy / sx;
    else if (sy > sx)
        sizes.design.width = sizes.design.width * sx / sy;
    return sizes;
}

void SSGooGameScene::switchOrientation(bool portrait)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    WindowSizes sizes = orientationSizes(portrait, Device::getScreenSize());
    Size base = portrait ? Size(768, 1136) : Size(1136, 640);
    view->setFrameSize(base.width, base.height);
    view->setFrameSize(sizes.frame.width, sizes.frame.height);
    // The plain design size goes in first, and the second call follows only when rounding has
    // changed it.
    view->setDesignResolutionSize(base.width, base.height, ResolutionPolicy::SHOW_ALL);
    if (sizes.design.width != base.width || sizes.design.height != base.height)
        view->setDesignResolutionSize(sizes.design.width, sizes.design.height, ResolutionPolicy::SHOW_ALL);
}

Scene* SSGooGameScene::createScene()
{
    Scene* scene = Scene::create();
    if (SSGooGameScene* layer = create())
        scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted here and null is returned, in which case createScene hands
// back an empty scene.
SSGooGameScene* SSGooGameScene::create()
{
    auto* layer = new SSGooGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void SSGooGameScene::buildScene()
{
    board = SSGooGameLayer::create(this, delegate);
    if (board)
        addChild(board, 0);
    if (UIMainMenu* menu = UIMainMenu::create()) {
        addChild(menu, 1);
        menu->returnCallback = [this] { showExitDialog(); };
        menu->layoutInCorners();
    }
    playBackgroundMusic(random(1, 5));
}

void SSGooGameScene::playBackgroundMusic(int n)
{
    if (n < 1 || n > 5)
        return;
    std::string path = "Sound/SSGoo/bg" + std::to_string(n) + ".mp3";
    SoundPlayer::getInstance()->playMusic(path.c_str(), true, 1.0f);
}

void SSGooGameScene::onLogin()
{
    startHeartbeat();
    if (board) {
        board->setRoomName(delegate->getData()->getRoomName());
        board->updateWin(0);
    }
}

void SSGooGameScene::onRoomState()
{
    SSGooData* data = delegate->getData();
    // The cast makes this a floating-point division, so the fraction is still there when serverInt
    // gets the value. Gold is stored even without a board.
    data->setGold(serverInt(data->getMoney() / static_cast<double>(data->getUnit()), "fruit machine gold"));
    if (!board)
        return;
    board->updateGold(data->getGold());
    board->updateJackpot(serverInt(data->getJackpot(), "fruit machine jackpot"));
    board->setRoomName(data->getRoomName());
    startJackpotTimer();
    board->startIdleLights();
}

void SSGooGameScene::startJackpotTimer()
{
    float interval = delegate->getData()->getJackpotInterval();
    if (interval > 0) {
        // The "jackpot" key names the timer: scheduling it again while it runs changes its
        // interval instead of adding a second timer.
        schedule([this](float) { delegate->sendJackpotRequest(); }, interval, "jackpot");
        board->showJackpot(true);
    } else {
        board->showJackpot(false);
    }
}

void SSGooGameScene::onPlayResult()
{
    if (!board)
        return;
    if (!board->isSpinWaiting()) {
        log("fruit machine: play result with no spin waiting, no run started");
        return;
    }
    // This test must come before startLights, because the stop lamp later indexes the fruit table
    // directly. A bad lamp ends the round without a win and shows the text for -9.
    if (!delegate->isStopLampValid()) {
        board->endRoundWithoutWin();
        showWarning(SSGooDelegate::serverErrorText(-9));
        return;
    }
    board->startLights();
}

bool SSGooGameScene::acceptsPlayResult() const { return board && board->isSpinWaiting(); }
bool SSGooGameScene::acceptsDoubleUpResult() const { return board && board->isDoubleUpWaiting(); }

void SSGooGameScene::onDoubleUpResult()
{
    if (board)
        board->onDoubleUpResult();
}

void SSGooGameScene::onJackpot()
{
    if (board)
        board->updateJackpot(serverInt(delegate->getData()->getJackpot(), "fruit machine jackpot"));
}

void SSGooGameScene::onPlayRefused(const std::string& text)
{
    // A refusal that arrives when no spin is waiting leaves the board alone and only shows its
    // text.
    if (board && board->isSpinWaiting())
        board->onPlayRefused();
    showWarning(text);
}

void SSGooGameScene::onDoubleUpRefused(const std::string& text)
{
    if (board && board->isDoubleUpWaiting())
        board->onDoubleUpRefused();
    showWarning(text);
}

} // namespace SSGoo
