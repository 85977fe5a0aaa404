#pragma once

#include "common/CocosNet/INetDelegate.h"

// The Shuihu game's connection events; the stand-in table ignores them.
class SHuGameDelegate : public cocos2d::INetDelegate {
public:
    void onMessageReceived(cocos2d::CCMessage*) override {}
    void onConnected() override {}
    void onConnectTimeout() override {}
    void onDisconnected() override {}
    void onExceptionCaught(int) override {}
};
