// The two betting wheels in the real window against the scripted peer: a chip and an area are
// clicked where the window shows them, Start sends the play, and the result's run begins.  Runs on
// SDL's dummy video driver, or on the X server DISPLAY names (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>

#include "Animal/AnimalGameLayer.h"
#include "Animal/AnimalGameScene.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "Benz/BenzGameLayer.h"
#include "Benz/BenzGameScene.h"
#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "2d/Sprite.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"

using namespace cocos2d;

namespace {

// Plays one round by clicks: chip, area, Start; done once the board reports the run.
class WheelWindowApp : public Application {
public:
    std::function<Scene*()> makeScene;
    std::function<Node*()> chip;        // what to click, once the chips are enabled
    std::function<Vec2()> area;
    std::function<Node*()> start;
    std::function<bool()> ready;
    std::function<bool()> running;

    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        openDesignWindow(Size(1136, 640));
        Scene* scene = makeScene();
        started = std::chrono::steady_clock::now();
        director->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void onFrame()
    {
        ++frames;
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
        if (step == 0 && ready()) {
            clickAtDesignPoint(chip()->convertToWorldSpaceAR(Vec2::ZERO));
            step = 1;
        } else if (step == 1 && frames % 10 == 0) {
            clickAtDesignPoint(area());
            step = 2;
        } else if (step == 2 && frames % 10 == 0) {
            clickAtDesignPoint(start()->convertToWorldSpaceAR(Vec2::ZERO));
            step = 3;
        }
        if ((step == 3 && running()) || late) {
            ran = step == 3 && running();
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    std::chrono::steady_clock::time_point started;
    int frames = 0;
    int step = 0;
    bool ran = false;
};

struct WheelCase {
    const char* server;
    const char* play;   // the play the peer expects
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
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer(std::string("timeout 60\n[server ") + game.server + "]\nport 0\nexpect_timeout 30\n" +
                                           "expect 1@*&demo\nsend 1@w&5000&demo&0&R&0.05\n"
                                           "send 5@t&R&0&0&10,50,100,500,1000,5000&2000&1000&20&3\n"
                                           "expect " + game.play + "\nsend " + game.reply + "\n",
                                                            error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(peer->serverPort(game.server));
    PlatformInfo::getInstance()->setUid("demo");
    WheelWindowApp app;
    game.wire(app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.ran) << "the run began";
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

} // namespace

TEST(WheelsWindow, AnimalRoundByClicks)
{
    Animal::AnimalGameLayer* board = nullptr;
    playInWindow({"ffniao", "10@10,0,0,0,0,0,0,0,0,0,0", "10@1&1&10&50&5050", [&board](WheelWindowApp& app) {
                      app.makeScene = [] { return Animal::AnimalGameScene::createScene(); };
                      // The board is built when the scene enters: look it up then.
                      auto find = [&board] {
                          if (!board)
                              if (auto* game = dynamic_cast<Animal::AnimalGameScene*>(Director::getInstance()->getRunningScene()->getChildren().at(0)))
                                  board = game->getBoard();
                          return board;
                      };
                      app.ready = [find] { return find() && find()->getChips().box(0)->isEnabled(); };
                      app.chip = [&board] { return board->getChips().box(0); };
                      app.area = [&board] { return board->getTouchLayer()->areaButton(1)->convertToWorldSpaceAR(Vec2::ZERO); };
                      app.start = [&board] { return board->getStartButton(); };
                      app.running = [&board] { return board->isLightRunning(); };
                  }});
}

TEST(WheelsWindow, BenzRoundByClicks)
{
    Benz::BenzGameLayer* board = nullptr;
    playInWindow({"ddche", "10@0,0,0,0,10,0,0,0", "10@1&5&10&390&5390", [&board](WheelWindowApp& app) {
                      app.makeScene = [] { return Benz::BenzGameScene::createScene(); };
                      // The board is built when the scene enters: look it up then.
                      auto find = [&board] {
                          if (!board)
                              if (auto* game = dynamic_cast<Benz::BenzGameScene*>(Director::getInstance()->getRunningScene()->getChildren().at(0)))
                                  board = game->getBoard();
                          return board;
                      };
                      app.ready = [find] { return find() && find()->getChips().box(0)->isEnabled(); };
                      app.chip = [&board] { return board->getChips().box(0); };
                      app.area = [&board] { return board->mask(5)->convertToWorldSpaceAR(Vec2::ZERO); };
                      app.start = [&board] { return board->getStartButton(); };
                      app.running = [&board] { return board->isCarRunning(); };
                  }});
}
