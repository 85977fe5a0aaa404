// The two betting wheels in the real window of 1536 x 865 (the start-up's window on a 1920 x 1080
// screen) against the scripted peer, played as a player would: chips are chosen and bets clicked
// on three areas where the window shows them, Start sends the play, the run goes round and the
// result panel comes up.  QIX_WINDOW_PNG_DIR receives the window's frames of the bets, of the run
// and of the result.  Runs on SDL's dummy video driver, or on the X server DISPLAY names
// (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animal/AnimalGameLayer.h"
#include "Animal/AnimalGameScene.h"
#include "Animal/UI/AnimalResultLayer.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "Benz/BenzGameLayer.h"
#include "Benz/BenzGameScene.h"
#include "Benz/UI/BenzNodes.h"
#include "Benz/UI/BenzResultLayer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "WindowTestSupport.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"

using namespace cocos2d;

namespace {

const Size kWindow(1536, 865);

// One round by clicks: the clicks of the bets in turn, then Start; done once the result shows.
class WheelWindowApp : public Application {
public:
    const char* name = "";
    std::function<Scene*()> makeScene;
    std::function<bool()> ready;             // the chips are enabled
    std::vector<std::function<Vec2()>> bets; // chips and areas, in design coordinates
    std::function<bool()> betsShown;         // every bet is on its area
    std::function<Node*()> start;
    std::function<bool()> running;
    std::function<bool()> finished;          // the result panel is up

    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        openDesignWindow(kWindow);
        scene = makeScene();
        started = std::chrono::steady_clock::now();
        director->getScheduler()->schedule([this](float dt) { onFrame(dt); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void capture(const char* what) { windowPixels = saveWindowFrame(scene, std::string("window-") + name + "-" + what + ".png"); }

    // Frames are captured at moments of the game's own clock, which the run and the result
    // panel keep too, so a slow machine shows the same moments.
    void onFrame(float dt)
    {
        ++frames;
        stageSeconds += dt;
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(90);
        if (stage == Stage::Waiting && ready()) {
            stage = Stage::Betting;
        } else if (stage == Stage::Betting && frames % 10 == 0) {
            if (clicked < bets.size())
                clickAtDesignPoint(bets[clicked++]());
            else if (betsShown())
                stage = Stage::Placed;
        } else if (stage == Stage::Placed) {
            capture("bets");
            clickAtDesignPoint(start()->convertToWorldSpaceAR(Vec2::ZERO));
            stage = Stage::Started;
        } else if (stage == Stage::Started && running()) {
            ran = true;
            enter(Stage::Running);
        } else if (stage == Stage::Running && !runCaptured && stageSeconds >= 1.5f) {
            capture("run");
            runCaptured = true;
        } else if (stage == Stage::Running && finished()) {
            enter(Stage::Result);
        } else if (stage == Stage::Result && stageSeconds >= 1.5f) {
            // The panel has opened; it closes after the room's result time of 5 seconds.
            capture("result");
            stage = Stage::Done;
        }
        if (stage == Stage::Done || late) {
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    enum class Stage { Waiting, Betting, Placed, Started, Running, Result, Done };
    void enter(Stage next)
    {
        stage = next;
        stageSeconds = 0;
    }
    Scene* scene = nullptr;
    std::chrono::steady_clock::time_point started;
    int frames = 0;
    float stageSeconds = 0;
    bool runCaptured = false;
    size_t clicked = 0;
    Stage stage = Stage::Waiting;
    bool ran = false;
    Size windowPixels;
};

struct WheelCase {
    const char* server;
    const char* play;  // the play the peer expects
    const char* reply;
    std::function<void(WheelWindowApp&)> wire;
};

void playInWindow(const WheelCase& game)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    std::string error;
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer(std::string("timeout 120\n[server ") + game.server + "]\nport 0\nexpect_timeout 60\n" +
                                                                "expect 1@*&demo\nsend 1@w&5000&demo&0&R&0.05\n"
                                                                "send 5@t&演示场&0&0&10,50,100,500,1000,5000&2000&1000&20&5\n"
                                                                "expect " + game.play + "\nsend " + game.reply + "\n",
                                                            error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    enterPeerRoom(*peer, game.server, "0");
    WheelWindowApp app;
    game.wire(app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.ran) << "the run began";
    EXPECT_TRUE(app.stage == WheelWindowApp::Stage::Done) << "the result panel came up";
    EXPECT_EQ(app.windowPixels, kWindow) << "frames are read in window pixels";
    bool sent = false;
    for (const std::string& line : lines)
        sent = sent || line == std::string("send:!^^!") + game.play + "$$";
    EXPECT_TRUE(sent);
    CCSocketServer::getInstance()->setDelegate(nullptr);
    CCSocketServer::getInstance()->close();
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    setLogHook(nullptr);
    Director::destroyInstance();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}

template <class Game> Game* runningGame()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Game*>(scene->getChildren().at(0)) : nullptr;
}

Vec2 centreOf(Node* node) { return node->convertToWorldSpaceAR(Vec2::ZERO); }

} // namespace

TEST(WheelsWindow, AnimalRoundByClicks)
{
    using Animal::AnimalGameScene;
    const auto board = [] { return runningGame<AnimalGameScene>()->getBoard(); };
    const auto chip = [board](int i) { return [board, i] { return centreOf(board()->getChips().box(i)); }; };
    const auto area = [board](int i) { return [board, i] { return centreOf(board()->getTouchLayer()->areaButton(i)); }; };
    // 10 and 10 on the swallow, 50 on the peacock, 10 on the shark; the swallow pays 6.
    playInWindow({"ffniao", "10@20,0,50,0,0,0,0,0,10,0,0", "10@1&1&80&40&5040", [&](WheelWindowApp& app) {
                      app.name = "animal";
                      app.makeScene = [] { return AnimalGameScene::createScene(); };
                      app.ready = [] {
                          AnimalGameScene* game = runningGame<AnimalGameScene>();
                          return game && game->getBoard() && game->getBoard()->getChips().box(0)->isEnabled();
                      };
                      app.bets = {chip(0), area(1), area(1), chip(1), area(3), chip(0), area(9)};
                      app.betsShown = [board] { return board()->labelText("BitmapFontLabel_bet") == "80"; };
                      app.start = [board] { return board()->getStartButton(); };
                      app.running = [board] { return board()->isLightRunning(); };
                      app.finished = [] { return runningGame<AnimalGameScene>()->getResultLayer()->isShown(); };
                  }});
}

TEST(WheelsWindow, BenzRoundByClicks)
{
    using Benz::BenzGameScene;
    const auto board = [] { return runningGame<BenzGameScene>()->getBoard(); };
    const auto chip = [board](int i) { return [board, i] { return centreOf(board()->getChips().box(i)); }; };
    const auto area = [board](int i) { return [board, i] { return centreOf(board()->mask(i)); }; };
    // 10 and 10 on the big first emblem, 50 on the small first, 10 on the small fourth; the big
    // first pays 40.
    playInWindow({"ddche", "10@50,0,0,0,20,0,0,10", "10@1&5&80&720&5720", [&](WheelWindowApp& app) {
                      app.name = "benz";
                      app.makeScene = [] { return BenzGameScene::createScene(); };
                      app.ready = [] {
                          BenzGameScene* game = runningGame<BenzGameScene>();
                          return game && game->getBoard() && game->getBoard()->getChips().box(0)->isEnabled();
                      };
                      app.bets = {chip(0), area(5), area(5), chip(1), area(1), chip(0), area(8)};
                      app.betsShown = [board] {
                          for (Benz::BenzBet* bet : board()->getFlownChips())
                              if (bet->getNumberOfRunningActions() > 0)
                                  return false;
                          return board()->getFlownChips().size() == 4;
                      };
                      app.start = [board] { return board()->getStartButton(); };
                      app.running = [board] { return board()->isCarRunning(); };
                      app.finished = [] { return runningGame<BenzGameScene>()->getResultLayer()->isVisible(); };
                  }});
}
