/*
 * The constructor sets up a temporary folder, the harness and the resource paths, then hands over
 * to one builder per screen. Each builder starts a peer on a script, points the client's session
 * or addresses at it, runs the scene and steps frames until a condition on the live nodes holds.
 * The client's state lives in process-wide singletons, so the order matters: keys are loaded
 * before a peer is started, the peer before its port is read, and the session is set before a
 * table scene is created. Callers check ok() before they use the scene.
 */
#pragma once
// Built screens for frame benchmarks: the hall after a login, a baccarat table showing a round's
// result and a Dou Di Zhu hand in play, each run headless against the scripted peers on 127.0.0.1
// until it shows what it should. The screen stays the director's running scene while the object
// lives; it then tears the client's singletons down again.
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "BJL/BJLGameScene.h"
#include "BJL/BJLPanels.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZHandInPlayScript.h"
#include "DDZ/DDZOperatorNode.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/LoginScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/DeploymentKeys.h"
#include "common/GameConfig.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/ServerAddressConfig.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ZQHttpRequest.h"
#include "editor/CSLoader.h"
#include "network/HttpClient.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/SessionAtPeer.h"
#include "support/TableSingletons.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace benchscreens {

// A new value needs a case in screenName and in the constructor's switch; without the latter no
// builder runs and ok() stays false.
enum class Screen { HALL, BACCARAT_RESULT, DDZ_MID_HAND };

inline const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::HALL: return "hall";
    case Screen::BACCARAT_RESULT: return "baccarat_result";
    case Screen::DDZ_MID_HAND: return "ddz_mid_hand";
    }
    return "?";
}

// Keep one alive at a time: the director, the socket and the configuration are shared by the whole
// process, and the destructor of one object would pull them from under another.
class BuiltScreen {
public:
    // draw: the harness draws with its own software renderer; otherwise nothing draws until the
    // caller installs a renderer in the director.
    BuiltScreen(Screen screen, bool draw)
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array, not a
        // pointer to a literal. If it fails, _home stays empty and the destructor removes nothing.
        char pattern[] = "/tmp/qix-bench-screen-XXXXXX";
        if (const char* made = ::mkdtemp(pattern))
            _home = std::string(made) + "/";
        // Quiet unless QIX_SHOW_LOG is set (to see why a screen did not come up).
        cocos2d::setLogHook([](const std::string& line) {
            // Looked up for each line logged, and being set is enough: an empty value turns the
            // log on too.
            if (std::getenv("QIX_SHOW_LOG"))
                std::fprintf(stderr, "%s\n", line.c_str());
        });
        SoundPlayer::destroyInstance();
        cocos2d::HeadlessHarness::Options options;
        options.draw = draw;
        _harness = std::make_unique<cocos2d::HeadlessHarness>(options);
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        files->setWritablePath(_home);
        // startPeer copies the socket key from here into the game server's scenario, so the keys
        // are loaded before any builder runs.
        DeploymentKeys::reload();
        TextTable::destroyInstance();
        switch (screen) {
        case Screen::HALL: _ok = buildHall(); break;
        case Screen::BACCARAT_RESULT: _ok = buildBaccaratResult(); break;
        case Screen::DDZ_MID_HAND: _ok = buildDdzMidHand(); break;
        }
    }

    ~BuiltScreen()
    {
        // The delegate goes first, so that closing the socket can't call into a table that is
        // about to be destroyed.
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        // Reset by hand because members are destroyed only after this body, which would leave the
        // harness alive while the singletons below are torn down.
        _harness.reset();
        cocos2d::network::HttpClient::destroyInstance();
        // Null when the script didn't parse.
        if (_peer)
            _peer->stop();
        ZQHttpRequest::destroyInstance();
        ServerAddressConfig::destroyInstance();
        GameConfig::destroyInstance();
        releaseTableSingletons();
        cocos2d::setLogHook(nullptr);
        if (!_home.empty())
            (void)std::system(("rm -rf '" + _home + "'").c_str());
    }

    // A copy would tear down the same singletons and delete the same folder a second time.
    BuiltScreen(const BuiltScreen&) = delete;
    BuiltScreen& operator=(const BuiltScreen&) = delete;

    bool ok() const { return _ok; }
    // Filled when the peer fails to start or a wait times out. A layer that isn't found or has
    // another type fails with this empty, so test ok() instead.
    const std::string& error() const { return _error; }
    cocos2d::Scene* scene() const { return _harness ? _harness->runningScene() : nullptr; }
    cocos2d::HeadlessHarness* harness() const { return _harness.get(); }

private:
    // Parses the script and starts the peer, leaving the reason in _error on failure. The hall
    // passes false for gameServer, as its script has no server section and needs no socket key.
    bool startPeer(const std::string& script, bool gameServer = true)
    {
        qixpeer::Scenario scenario;
        if (!qixpeer::parseScenario(script, scenario, _error))
            return false;
        if (gameServer) {
            scenario.cipher.socketKey = DeploymentKeys::socketMessageKey();
            scenario.loginKey = "unused";
            scenario.pacePercent = 0;
        }
        _peer = std::make_unique<qixpeer::Peer>(scenario);
        _peer->logger().setQuiet(true);
        return _peer->start(_error);
    }

    // Steps frames, letting the peer's messages in, until `done` holds.
    bool stepUntil(const std::function<bool()>& done, const char* what)
    {
        // Wall-clock time, not frames. The condition is tested before the clock and before the
        // first step, so one that already holds returns true without a frame being run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                _error = std::string("timed out waiting for ") + what;
                return false;
            }
            _harness->step();
            // Gives the peer time to answer between frames instead of spinning through them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Looks only at the scene's direct children and returns the first that is a T or derives from
    // it, or null when there is none or no scene runs.
    template <class T> T* runningLayer() const
    {
        cocos2d::Scene* running = scene();
        if (running)
            for (cocos2d::Node* child : running->getChildren())
                if (auto* layer = dynamic_cast<T*>(child))
                    return layer;
        return nullptr;
    }

    bool buildHall()
    {
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "GameHall", "BackGround"});
        if (!startPeer("[hall]\nmain 0\nbackup 0\naccount demo demo123 sess1\n"
                       "reply getuserinfo {\"nick\":\"10001\",\"bank\":\"8888.00\",\"qpcoin\":\"5000.00\","
                       "\"dwcoin\":\"1200.00\"}\nreply getnotice welcome\nreply getusernotice {\"content\":\"board\"}\n",
                       false))
            return false;
        // The script asks for port 0, so the system picks free ports and the real ones are known
        // only once the peer runs.
        const std::string main = "http://127.0.0.1:" + std::to_string(_peer->hallPort()) + "/";
        const std::string backup = "http://127.0.0.1:" + std::to_string(_peer->hallPort(true)) + "/";
        ServerAddressConfig::getInstance()->setPcIP(main);
        ServerAddressConfig::getInstance()->setBYpcIP(backup);
        ServerAddressConfig::getInstance()->setUseBackup(false);
        GameConfig* config = GameConfig::getInstance();
        config->setPCIP(main);
        config->setBYPCIP(backup);
        // Must match the account line of the script: demo with demo123.
        config->setAccount("demo");
        config->setPassword("demo123");
        config->setRememberPwd(true);
        _harness->runScene(LoginScene::createScene());
        _harness->step();
        auto* login = runningLayer<LoginScene>();
        // Keys are sent only once the notice is up; the 30 frames between Escape and Enter let the
        // first take effect before the login is triggered.
        if (!login || !stepUntil([login] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }, "the login notice"))
            return false;
        _harness->key(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
        _harness->steps(30);
        _harness->key(cocos2d::EventKeyboard::KeyCode::KEY_ENTER);
        if (!stepUntil([this] { return runningLayer<GameHallScene>() != nullptr; }, "the hall"))
            return false;
        auto* hall = runningLayer<GameHallScene>();
        if (!stepUntil([hall] { return hall->getChildByTag(UIGonggao::kTag) != nullptr; }, "the hall notice"))
            return false;
        // The notice is taken off directly, then 60 more frames run, so that it isn't part of what
        // is measured.
        hall->removeChildByTag(UIGonggao::kTag);
        _harness->steps(60);
        return true;
    }

    bool buildBaccaratResult()
    {
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        // Shared by the table snapshot (5@) and the later 12@ message, so both describe the same
        // room.
        const std::string config = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000#100000#100000#0#3000#3000";
        const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
        if (!startPeer("timeout 600\n[server game]\nport 0\nexpect_timeout 60\nexpect 1@701&demo\n"
                       "send 1@demo&10001&0&5000&0\n"
                       "send 5@0&12&3&7731&" + config + "&-9#1000000#0#0&" + areas + "&0,0,0,0,0,0,0&5877&e2a1i3a1\n"
                       "expect 250\n"
                       "send 12@5&7731&" + config + "&-9#1000000#0#0&" + areas + "\n"
                       "send 15@20\n"
                       "send 16@" + areas + "&0&1,2,0,0,0,0;0,0,1,0,0,0;;;;;0,0,0,0,0,1\n"
                       "send 17@" + areas + "&0&;;;;;;\n"
                       "send 20@15&b3&85&1,17,5;34,13;100;0;-100;0;4900;-100\n"
                       "expect 9999\n"))
            return false;
        // The room 701 here and the user demo are what the script expects in the login message,
        // 1@701&demo.
        pointSessionAt(*_peer, "game", "701", "demosession");
        GameConfig::getInstance()->setIsEncrypt("0");
        cocos2d::Scene* table = BJLGameScene::createScene();
        _harness->runScene(table);
        _harness->step();
        auto* layer = dynamic_cast<BJLGameScene*>(table->getChildren().at(0));
        return layer && stepUntil([layer] { return layer->getResultLayer()->isVisible(); }, "the round's result");
    }

    bool buildDdzMidHand()
    {
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        GameConfig::getInstance()->setIsEncrypt("0");
        if (!startPeer(std::string("timeout 600\n[server dizhu]\nport 0\nexpect 1\n") + ddzHandInPlaySends() +
                       "expect 9999\n"))
            return false;
        pointSessionAt(*_peer, "dizhu", "3", "C0FFEE0123456789C0FFEE0123456789");
        PlatformInfo::getInstance()->selectGame(3);
        cocos2d::Scene* scene = DDZGameScene::createScene();
        auto* table = dynamic_cast<DDZGameScene*>(scene->getChildren().at(0));
        if (!table)
            return false;
        _harness->runScene(scene);
        DDZOperatorNode* panel = table->getOperatorNode();
        return stepUntil(
            [table, panel] {
                // Turn seat 0 alone isn't enough: the panel must also be in mode 3, shown and done
                // sliding, so the benchmark starts with it at rest.
                return panel->getOperatorMode() == 3 && panel->isShown() && !panel->isSliding() &&
                       table->getDelegate()->getTurnSeat() == 0;
            },
            "the own turn");
    }

    std::unique_ptr<cocos2d::HeadlessHarness> _harness;
    std::unique_ptr<qixpeer::Peer> _peer;
    // Ends in a slash; empty if no folder could be made.
    std::string _home;
    std::string _error;
    bool _ok = false;
};

} // namespace benchscreens
