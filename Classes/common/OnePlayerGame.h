#pragma once
// The frame of the games one player plays alone against the server (the betting wheels, the fruit
// machine, the roulette): a delegate base for the connection events and the commands every such
// game sends and reads alike, and a scene base for entering, keep-alive, the exit question, leaving
// and the warnings. Each game derives its delegate and scene and adds its own messages and board.
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/CocosNet/INetDelegate.h"
#include "common/SendCommand.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"

#include <string>

namespace oneplayer {

enum Command {
    CMD_LOGIN = 1,
    CMD_ROOM_STATE = 5,
    CMD_PLAY = 10,
    CMD_NOTICE = 91,
    CMD_LEAVE = 102,
    CMD_HEARTBEAT = 250,
    CMD_WARNING = 254,
    CMD_WARNING_EXIT = 255,
};

constexpr float kHeartbeatSeconds = 10.0f;

// Callback is the game's scene-callback interface; it has showWarning and showWarningAndExit.
template <class Callback> class OnePlayerGameDelegate : public cocos2d::INetDelegate {
public:
    void onMessageReceived(cocos2d::CCMessage* message) override
    {
        cocos2d::log("onMessageReceived");
        if (!message)
            return;
        switch (message->getCmd()) {
        case CMD_NOTICE: break; // read and dropped
        case CMD_WARNING:
            if (callback)
                callback->showWarning(message->getItem(0));
            break;
        case CMD_WARNING_EXIT:
            if (callback)
                callback->showWarningAndExit(message->getItem(0));
            break;
        default: onGameMessage(message); break;
        }
    }
    void onConnected() override
    {
        cocos2d::log("onConnected");
        sendLogin();
    }
    void onConnectTimeout() override
    {
        cocos2d::log("onConnectTimeout");
        warnAndExit("Connect_Timeout");
    }
    void onDisconnected() override
    {
        cocos2d::log("onDisconnected");
        warnAndExit("Disconnect");
    }
    void onExceptionCaught(int status) override
    {
        cocos2d::log("onExceptionCaught %d", status);
        warnAndExit("Connect_Error");
    }

    void sendLogin()
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        sendCommand(CMD_LOGIN, {session->getRoomId(), session->getUid(), session->getKey()});
    }
    void sendLeave() { sendCommand(CMD_LEAVE, {}); }
    void sendHeartbeat() { sendCommand(CMD_HEARTBEAT, {}); }

protected:
    explicit OnePlayerGameDelegate(Callback* sceneCallback) : callback(sceneCallback) {}
    // The game's own commands (login reply, room state, play reply, and any other number).
    virtual void onGameMessage(cocos2d::CCMessage* message) = 0;

    Callback* callback;

private:
    void warnAndExit(const char* textKey)
    {
        if (callback)
            callback->showWarningAndExit(TextTable::getInstance()->getString(textKey));
    }
};

// Delegate is built from the scene as its Callback; it has sendLeave and sendHeartbeat.
template <class Delegate, class Callback> class OnePlayerGameScene : public cocos2d::Layer, public Callback {
public:
    void showWarning(const std::string& text) override
    {
        if (!leaving)
            UIWarning::create(text, this);
    }
    void showWarningAndExit(const std::string& text) override
    {
        // Closing the socket on the way out reports a disconnection: nothing more is shown then.
        if (!leaving)
            UIWarning::create(text, this, CC_CALLFUNCN_SELECTOR(OnePlayerGameScene::exitGame));
    }

    void showExitDialog()
    {
        UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                       CC_CALLFUNCN_SELECTOR(OnePlayerGameScene::exitGame));
    }

    void exitGame(cocos2d::Node* = nullptr)
    {
        if (leaving)
            return;
        leaving = true;
        stopHeartbeat();
        if (delegate)
            delegate->sendLeave();
        SoundPlayer::getInstance()->stopAll();
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    }

    // One keep-alive at once, then one every 10 seconds; a second start leaves one timer.
    void startHeartbeat()
    {
        stopHeartbeat();
        if (delegate)
            delegate->sendHeartbeat();
        schedule([this](float) { onHeartbeat(); }, kHeartbeatSeconds, "heartbeat");
    }
    void stopHeartbeat() { unschedule("heartbeat"); }

    Delegate* getDelegate() const { return delegate; }
    bool isLeaving() const { return leaving; }

    void onEnter() override
    {
        cocos2d::Layer::onEnter();
        if (!delegate) {
            delegate = new Delegate(this);
            cocos2d::CCSocketServer::getInstance()->setDelegate(delegate);
            connectGameServer();
        }
        auto* keys = cocos2d::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*) {
            if (code == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE)
                showExitDialog();
        };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
        if (!built) {
            built = true;
            initUI();
        }
    }
    void onExit() override
    {
        _eventDispatcher->removeEventListenersForTarget(this);
        cocos2d::Layer::onExit();
    }

protected:
    OnePlayerGameScene() = default;
    // The delegate's destructor takes it off the socket server, so nothing reaches it later.
    ~OnePlayerGameScene() override
    {
        stopHeartbeat();
        delete delegate;
    }
    virtual void initUI() = 0;
    void onHeartbeat()
    {
        if (delegate)
            delegate->sendHeartbeat();
    }

    Delegate* delegate = nullptr;

private:
    static void connectGameServer()
    {
        PlatformInfo* session = PlatformInfo::getInstance();
        cocos2d::CCInetAddress address;
        address.setIp(session->getIp().c_str());
        address.setPort(static_cast<unsigned short>(session->getGamePort()));
        cocos2d::CCSocketServer::getInstance()->setInetAddress(address);
        cocos2d::CCSocketServer::getInstance()->connect();
    }

    bool leaving = false;
    bool built = false;
};

} // namespace oneplayer
