#pragma once

// A delegate with a recording scene, fed server texts directly, with the log captured. Nothing is
// connected, so what the delegate sends shows only in its "send:" log lines.

#include "DDZRecordingScene.h"
#include "support/DelegateFeed.h"

#include "CocosNet/NetSettingsFixture.h"
#include "DDZ/DDZGameDelegate.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/TextTable.h"
#include "support/LogLines.h"

#include <memory>
#include <string>
#include <vector>

class DDZDelegateFixture : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        cocos2d::setLogHook([this](const std::string& line) { logLines.push_back(line); });
        delegate.reset(new DDZGameDelegate(&scene));
    }
    void TearDown() override
    {
        delegate.reset();
        cocos2d::setLogHook(nullptr);
        cocos2d::CCSocketServer::destroyInstance();
        TextTable::destroyInstance();
        PlatformInfo::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    // One server message as its text, "command@item&item...".
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(*delegate, text)); }

    // A table with the own player in server seat `self`, 17 cards dealt to everybody.
    void seatAt(int self)
    {
        receive("1@7&demo&0&5000&room&0.05&100&0");
        receive("10@a&b&" + std::to_string(self) +
                "&5000&0&-1&0&1&100&&0&0&p0#u0#0#1#0#0#0#0#17#1#addr0;p1#u1#0#1#0#0#0#0#17#1#addr1;"
                "p2#u2#0#1#0#0#0#0#17#1#addr2");
        scene.calls.clear();
    }

    // What the delegate sent since the last call, as wire texts.
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> sent;
        for (const std::string& line : logLines)
            if (line.rfind("send:!", 0) == 0)
                sent.push_back(line.substr(5));
        logLines.clear();
        return sent;
    }

    bool logged(const std::string& part) const { return anyLineContains(logLines, part); }

    DDZRecordingScene scene;
    std::unique_ptr<DDZGameDelegate> delegate;
    std::vector<std::string> logLines;
};
