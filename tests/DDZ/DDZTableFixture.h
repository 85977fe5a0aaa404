/*
 * Builds a running card table for tests: a local peer plays the server, the scene connects to it
 * over a socket, and once connected the test hands message texts to the table's delegate itself.
 * Each text is followed by one frame, after which the sprites can be read back or measured in
 * window coordinates. The peer must listen before its port is known, and the port must be set
 * before the scene runs. Network, sound, text and platform objects are singletons, so they are
 * dropped after each test.
 */
#pragma once
// The Dou Di Zhu table on the headless engine with stepped time, logged in and seated (own
// server seat 0) with a dealt hand; single commands are fed straight to its delegate.
#include "CocosNet/NetSettingsFixture.h"
#include "support/DelegateFeed.h"
#include "support/PeerWait.h"

#include "2d/Scene.h"
#include "DDZ/DDZCardListBoard.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZPokerCard.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// A node's content rectangle in window coordinates (the box around its four corners).
inline cocos2d::Rect worldRect(const cocos2d::Node* node)
{
    const cocos2d::Size size = node->getContentSize();
    // The bounds start inverted, so the first corner replaces them all. Taking all four corners
    // keeps the box right for a turned node: 100x150 turned by 90 degrees gives 150x100.
    float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
    for (const cocos2d::Vec2 corner : {cocos2d::Vec2(0, 0), cocos2d::Vec2(size.width, 0), cocos2d::Vec2(0, size.height),
                                       cocos2d::Vec2(size.width, size.height)}) {
        const cocos2d::Vec2 at = node->convertToWorldSpace(corner);
        low[0] = std::min(low[0], at.x), low[1] = std::min(low[1], at.y);
        high[0] = std::max(high[0], at.x), high[1] = std::max(high[1], at.y);
    }
    return cocos2d::Rect(low[0], low[1], high[0] - low[0], high[1] - low[1]);
}

class DDZTableFixture : public NetSettingsFixture {
protected:
    using Cards = std::vector<unsigned char>;

    // Frames are drawn (for pixels and PNGs) only when a test asks for it.
    virtual bool drawn() const { return false; }

    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        qixpeer::Scenario scenario;
        std::string error;
        // Port 0 lets the system choose a free port, so the real one is asked from the peer after
        // it has started.
        ASSERT_TRUE(qixpeer::parseScenario("timeout 120\n[server dizhu]\nport 0\nexpect_timeout 60\nexpect 1\n", scenario, error));
        scenario.cipher.socketKey = key();
        scenario.loginKey = "unused";
        peer = std::make_unique<qixpeer::Peer>(scenario);
        ASSERT_TRUE(peer->start(error)) << error;
        PlatformInfo::getInstance()->setIp("127.0.0.1");
        PlatformInfo::getInstance()->setPort(peer->serverPort("dizhu"));
        cocos2d::HeadlessHarness::Options options;
        // SetUp runs after construction, so a derived class's override of drawn() takes effect
        // here.
        options.draw = drawn();
        harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::Scene* scene = DDZGameScene::createScene();
        table = dynamic_cast<DDZGameScene*>(scene->getChildren().at(0));
        harness->runScene(scene);
        // The messages below are fed only after the connection is up, in the order login, table
        // state, hand.
        stepFramesUntil(*harness, [] { return cocos2d::CCSocketServer::getInstance()->isConnected(); }, 60);
        receive("1@10001&demo&0&5000&room&0.05&100&0");
        receive("10@0&0&0&5000&0&-1&0&1&100&&0&0&;;");
        // The count 17 precedes the card numbers: 1 to 14, then 27, 40 and 53.
        receive("51@1&17&1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53");
    }
    void TearDown() override
    {
        // The harness goes first, while the peer and the singletons its scene uses still exist;
        // the base class, set up first, comes last.
        harness.reset();
        peer->stop();
        cocos2d::CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    void receive(const std::string& text)
    {
        // A failed assertion leaves only this method, so the frame is skipped but the calling test
        // goes on.
        ASSERT_TRUE(feedMessage(*table->getDelegate(), text));
        harness->step();
    }

    Cards shownHand(int seat)
    {
        Cards cards;
        // Reads the sprites rather than the game data, so the result is what the board displays,
        // in sprite order.
        for (DDZPokerCard* card : table->getBoard(seat)->getCardSprites())
            cards.push_back(card->getCard());
        return cards;
    }

    std::unique_ptr<qixpeer::Peer> peer;
    std::unique_ptr<cocos2d::HeadlessHarness> harness;
    // Borrowed from the scene, so it must not be used once the harness is reset.
    DDZGameScene* table = nullptr;
};
