#include "Shuihu/ShuihuGameScene.h"

#include "GameHall/LoadingScene.h"
#include "GameHall/MinimalGameLayer.h"
#include "Shuihu/BibeiLayer.h"
#include "Shuihu/MaliLayer.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/ShuihuPanels.h"
#include "Shuihu/ShuihuProtocol.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/GameConnection.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"

using namespace cocos2d;

namespace {
constexpr float kHeartbeatSeconds = 10.0f;
}

Scene* ShuihuGameScene::createScene() { return createSceneWithLayer<ShuihuGameScene>(); }

bool ShuihuGameScene::init()
{
    if (!Layer::init())
        return false;
    gameDelegate = new SHuGameDelegate(this);
    gameDelegate->setRankHandler([this](const std::vector<std::string>& names, const std::vector<std::string>& golds,
                                        const std::vector<std::string>& times) { showRank(names, golds, times); });
    CCSocketServer::getInstance()->setDelegate(gameDelegate);
    return true;
}

void ShuihuGameScene::onEnter()
{
    Layer::onEnter();
    switchLayer(kSlot);
    ::connectGameServer();
}

ShuihuGameScene::~ShuihuGameScene()
{
    stopHeartbeat();
    leaveConnection();
    delete gameDelegate;
}

void ShuihuGameScene::leaveConnection()
{
    if (left)
        return;
    left = true;
    CCSocketServer* server = CCSocketServer::getInstance();
    if (server->getStatus() == CCSocketServer::kStatusConnected)
        gameDelegate->sendLeave();
    SoundPlayer::getInstance()->stopAll();
    // Detached first, so leaving on purpose reports no lost connection to a scene that is going.
    if (server->getDelegate() == gameDelegate)
        server->setDelegate(nullptr);
    server->close();
}

void ShuihuGameScene::exitGame(Node*)
{
    stopHeartbeat();
    leaveConnection();
    Director::getInstance()->replaceScene(LoadingScene::createScene(0));
}

void ShuihuGameScene::dropLayers()
{
    // Only one part layer is held at a time; whichever it is goes.
    auto drop = [](auto*& layer) {
        if (layer) {
            layer->removeFromParentAndCleanup(true);
            layer = nullptr;
        }
    };
    drop(slotLayer);
    drop(doubleUpLayer);
    drop(bonusLayer);
}

void ShuihuGameScene::switchLayer(int part)
{
    dropLayers();
    pendingPart = kNoPart;
    currentPart = part;
    switch (part) {
    case kSlot:
        slotLayer = ShuihuLayer::create(this, gameDelegate);
        if (slotLayer)
            addChild(slotLayer, 0);
        break;
    case kDoubleUp:
        doubleUpLayer = BibeiLayer::create(this, gameDelegate);
        if (doubleUpLayer)
            addChild(doubleUpLayer, 0);
        break;
    case kBonusRing:
        bonusLayer = MaliLayer::create(this, gameDelegate);
        if (bonusLayer)
            addChild(bonusLayer, 0);
        break;
    default: return;
    }
    ++layersMade;
}

void ShuihuGameScene::askForPart(int part)
{
    dropLayers();
    currentPart = part;
    pendingPart = part;
    if (settleQueued)
        return;
    settleQueued = true;
    // At the end of this frame's updates, before it is drawn.
    getScheduler()->performFunctionInCocosThread(
        [this, scene = std::weak_ptr<char>(alive)] {
            if (scene.expired())
                return;
            settleQueued = false;
            settlePart();
        });
}

void ShuihuGameScene::settlePart(int part)
{
    if (pendingPart != kNoPart && (part == kNoPart || part == pendingPart))
        switchLayer(pendingPart);
}

void ShuihuGameScene::openHelp()
{
    if (ShuihuHelpLayer* help = ShuihuHelpLayer::create())
        addChild(help, 0);
}

void ShuihuGameScene::showRank(const std::vector<std::string>& names, const std::vector<std::string>& golds,
                               const std::vector<std::string>& times)
{
    // A new ranking replaces the one shown: one panel, its lists filled afresh.
    ShuihuRankLayer* rank = nullptr;
    for (Node* child : getChildren())
        if ((rank = dynamic_cast<ShuihuRankLayer*>(child)))
            break;
    const bool shown = rank != nullptr;
    if (!rank)
        rank = ShuihuRankLayer::create();
    if (!rank)
        return;
    rank->setNames(names);
    rank->setGolds(golds);
    rank->setTimes(times);
    if (!shown)
        addChild(rank, 0);
}

void ShuihuGameScene::askToLeave()
{
    // On the scene itself, at the dialog's own z-order, so the question lies over the ranking and
    // the help whatever is open.
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                   CC_CALLFUNCN_SELECTOR(ShuihuGameScene::exitGame));
}

void ShuihuGameScene::startHeartbeat()
{
    unschedule(CC_SCHEDULE_SELECTOR(ShuihuGameScene::onHeartbeat));
    gameDelegate->sendHeartbeat();
    schedule(CC_SCHEDULE_SELECTOR(ShuihuGameScene::onHeartbeat), kHeartbeatSeconds);
}

void ShuihuGameScene::onHeartbeat(float) { gameDelegate->sendHeartbeat(); }
void ShuihuGameScene::stopHeartbeat() { unschedule(CC_SCHEDULE_SELECTOR(ShuihuGameScene::onHeartbeat)); }

// The login and the room state need no layer made for them: a slot made later shows the room
// and the gold from the records.
void ShuihuGameScene::onLogin()
{
    if (slotLayer)
        slotLayer->onLoginData();
    gameDelegate->sendNotice();
    startHeartbeat();
}

void ShuihuGameScene::onRoomState()
{
    if (slotLayer)
        slotLayer->onRoomData();
}

void ShuihuGameScene::onPlayResult()
{
    settlePart(kSlot);
    if (slotLayer)
        slotLayer->startSpin();
}

void ShuihuGameScene::onDiceResult()
{
    // A double-up still to be made has sent no bet, so it would ignore the result: none is made
    // for it.
    if (pendingPart != kNoPart)
        cocos2d::log("shuihu: a dice result with no bet waiting is ignored");
    else if (doubleUpLayer)
        doubleUpLayer->onDiceResult();
}

void ShuihuGameScene::onMaliResult()
{
    settlePart(kBonusRing);
    if (bonusLayer)
        bonusLayer->startRun();
}

void ShuihuGameScene::onMaliStart() { askForPart(kBonusRing); }

void ShuihuGameScene::onPartSwitch()
{
    SoundPlayer::getInstance()->stopAll();
    askForPart(gameDelegate->getRoomInfo()->getPartName() == shuihu::kDoubleUpPart ? kDoubleUp : kSlot);
}

void ShuihuGameScene::showWarning(const std::string& text)
{
    // A refused spin must not leave the slot under its waiting indicator, which takes every touch
    // (a slot still to be made has none).
    if (slotLayer)
        UIWaiting::hide(slotLayer);
    UIWarning::create(text, this);
}

void ShuihuGameScene::onNotice(const std::string& text, int count)
{
    settlePart(kSlot);
    if (slotLayer)
        slotLayer->showNotice(text, count);
}

void ShuihuGameScene::showWarningAndExit(const std::string& text)
{
    UIWarning::create(text, this, CC_CALLFUNCN_SELECTOR(ShuihuGameScene::exitGame));
}
