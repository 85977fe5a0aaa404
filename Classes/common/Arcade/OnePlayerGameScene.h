#pragma once
// The scene frame that the one-player games (Animal, Benz, fruit machine, roulette) share, written
// once over the game's delegate and scene-callback interface: entering (delegate, socket delegate,
// one connect, the back key), the exit question, leaving for the hall, the heartbeat every 10
// seconds and the two warnings.  A game builds its board in buildScene and may add steps before
// connecting and before leaving.
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConnection.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "GameHall/LoadingScene.h"

#include <string>

namespace oneplayer {

constexpr float kHeartbeatSeconds = 10.0f;

template <class Delegate, class Callback> class GameScene : public cocos2d::Layer, public Callback {
public:
    Delegate* getDelegate() const { return delegate; }
    // True once exitGame has begun: nothing more is shown.
    bool isLeaving() const { return leaving; }

    void onEnter() override
    {
        cocos2d::Layer::onEnter();
        beforeConnect();
        delegate = createDelegate();
        // The delegate hears the socket before the connect starts, so a failure at once reaches it.
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate);
        connectGameServer();
        auto* keys = cocos2d::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event) { onKeyReleased(code, event); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
        buildScene();
    }

    void onExit() override
    {
        _eventDispatcher->removeEventListenersForTarget(this);
        cocos2d::Layer::onExit();
    }

    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*) override
    {
        if (code == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE)
            showExitDialog();
    }

    void showExitDialog()
    {
        UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this, CC_CALLFUNCN_SELECTOR(GameScene::exitGame));
    }

    void exitGame(cocos2d::Node*)
    {
        if (leaving)
            return;
        leaving = true;
        beforeLeave();
        if (delegate)
            delegate->sendLeave();
        SoundPlayer::getInstance()->stopAll();
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    }

    void showWarning(const std::string& text) override
    {
        if (!leaving)
            UIWarning::create(text, this, nullptr);
    }
    void showWarningAndExit(const std::string& text) override
    {
        if (!leaving)
            UIWarning::create(text, this, CC_CALLFUNCN_SELECTOR(GameScene::exitGame));
    }

    void startHeartbeat()
    {
        stopHeartbeat();
        delegate->sendHeartbeat();
        schedule([this](float) { delegate->sendHeartbeat(); }, kHeartbeatSeconds, "heartbeat");
    }
    void stopHeartbeat() { unschedule("heartbeat"); }

protected:
    GameScene() = default;
    ~GameScene() override
    {
        stopHeartbeat();
        cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
        if (server->getDelegate() == delegate)
            server->setDelegate(nullptr); // nothing is reported to a deleted delegate
        delete delegate;
    }

    virtual Delegate* createDelegate() { return new Delegate(this); }
    virtual void buildScene() = 0;
    virtual void beforeConnect() {}
    virtual void beforeLeave() {}

    Delegate* delegate = nullptr;
    bool leaving = false;
};

} // namespace oneplayer
