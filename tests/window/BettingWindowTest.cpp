// Both betting tables in a real window of 1536 x 865 (the start-up's window on a 1920 x 1080
// screen, the design scaled by 1.35) against the scripted peer: a chip and an area are clicked
// where the window shows them, the peer takes the bet and plays the round out, and the dealt
// cards and the result panel come up.  QIX_WINDOW_PNG_DIR receives the window's frames of the
// deal and of the result.  Runs on SDL's dummy video driver, or on the X server DISPLAY names
// (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "BJL/BJLGameScene.h"
#include "BJL/BJLOutCardNode.h"
#include "BJL/BJLPanels.h"
#include "GameHall/PlatformInfo.h"
#include "NN2/NN2GameScene.h"
#include "NN2/NN2HandNodes.h"
#include "NN2/NN2Panels.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "ui/Helper.h"

using namespace cocos2d;

namespace {

// Opened by the app and compared again with the size of the captured frames.
const Size kWindow(1536, 865);

// The room settings both scripts send. Button_chip3 stands for the third chip amount, 100, which
// the scripts expect back in the bet.
const std::string kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000#100000#100000#0#3000#3000";

// Plays one round by clicks: a chip, then an area, then waits for the deal and the result.
class BettingWindowApp : public Application {
public:
    // The functions must all be set before run(), as an empty one throws when called. They look
    // the table up at every call because it does not exist until the scene has been made.
    std::function<Scene*()> makeScene;
    std::function<Node*()> chip;   // what to click once betting is open
    std::function<Vec2()> area;    // where, in design coordinates
    std::function<bool()> betting;
    std::function<bool()> dealt;
    std::function<bool()> finished;
    const char* name = "";
    // Size of the last captured frame; it stays empty when the round never reaches the deal.
    Size windowPixels;

    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        // The window comes before the scene, which needs a view to lay itself out.
        openDesignWindow(kWindow);
        scene = makeScene();
        started = std::chrono::steady_clock::now();
        director->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // The file name joins both parts, for example window-baccarat-deal.png.
    void capture(const char* what)
    {
        windowPixels = saveWindowFrame(scene, std::string("window-") + name + "-" + what + ".png");
    }

    // Walks through five states: 0 waits for betting, 1 has clicked the chip, 2 has clicked the
    // area, 3 has seen the deal and 4 has seen the result. A callback is called in its own state
    // alone, so chip() and area() can count on a table that betting() has found.
    void onFrame()
    {
        ++frames;
        // One limit of 60 seconds for the whole round, not for each step.
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
        if (step == 0 && betting()) {
            clickAtDesignPoint(chip()->convertToWorldSpaceAR(Vec2::ZERO));
            step = 1;
        } else if (step == 1 && frames % 10 == 0) {
            clickAtDesignPoint(area());
            step = 2;
        } else if (step == 2 && dealt()) {
            capture("deal");
            step = 3;
        } else if (step == 3 && finished()) {
            capture("result");
            step = 4;
        }
        // A late round ends the same way but with a step below 4, which playInWindow() reports.
        if (step == 4 || late) {
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    Scene* scene = nullptr;
    std::chrono::steady_clock::time_point started;
    int frames = 0;
    int step = 0;
};

// Plays one round and takes everything global down again, so the two tests can run in either
// order. The peer has to listen before enterPeerRoom() can point the session at it, and the
// session must be ready before the app makes its scene.
void playInWindow(const std::string& script, BettingWindowApp& app)
{
    // A named X server is used as it is; without one, SDL's dummy driver lets the test run with no
    // screen.
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer(script, error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    enterPeerRoom(*peer, "game", "701");
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.step, 4) << "the round came to its result";
    EXPECT_EQ(app.windowPixels, kWindow) << "frames are read in window pixels";
    // The delegate goes first so that closing the socket does not call back into the table.
    CCSocketServer::getInstance()->setDelegate(nullptr);
    CCSocketServer::getInstance()->close();
    // Asked after the socket is closed. The peer's own failures are then added, so a wrong or
    // missing message from the client fails the test even when the screen looked right.
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    // The Director goes before the socket, the session and the file system, since its scene may
    // still use them.
    Director::destroyInstance();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}

template <class Table> Table* runningTable()
{
    // Expects the table as the first child of the running scene. Gives null without a scene, for a
    // scene with no children, or when that child is of another type.
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Table*>(scene->getChildren().at(0)) : nullptr;
}

} // namespace

TEST(BettingWindow, BaccaratRoundByClicks)
{
    // One amount for each of the seven areas; the script sends the same list in several messages.
    const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    BettingWindowApp app;
    app.name = "baccarat";
    app.makeScene = [] { return BJLGameScene::createScene(); };
    // The state must be 15, the number of the message that opens betting in the script. The checks
    // before it cover the frames in which the table or its delegate is not there yet.
    app.betting = [] {
        BJLGameScene* table = runningTable<BJLGameScene>();
        return table && table->getDelegate() && table->getDelegate()->getRoomInfo().getGameState() == 15;
    };
    app.chip = [] { return findNode(runningTable<BJLGameScene>()->getRootNode(), "Button_chip3"); };
    app.area = [] {
        Node* banker = findNode(runningTable<BJLGameScene>()->getRootNode(), "Panel_area1");
        // convertToWorldSpace() counts from the panel's bottom left corner, so this is the middle
        // of its width, 40 above its lower edge.
        return banker->convertToWorldSpace(Vec2(banker->getContentSize().width / 2, 40));
    };
    // The deal is complete at step 6, so the picture shows the dealt cards.
    app.dealt = [] { return runningTable<BJLGameScene>()->getOutCardNode()->getDealStep() == 6; };
    app.finished = [] { return runningTable<BJLGameScene>()->getResultLayer()->isVisible(); };
    // The peer sends the deal only after it has received the expected bet, 14@7731&1&100: the
    // round number it gave out itself, area 1 and the chip of 100. A click that lands elsewhere
    // stops the script there, and the round never gets its result.
    playInWindow("timeout 90\n[server game]\nport 0\nexpect_timeout 60\nexpect 1@701&demo\n"
                 "send 1@demo&10001&0&5000&0\n"
                 "send 5@0&12&3&7731&" + kConfig + "&-9#1000000#0#0&" + areas + "&0,0,0,0,0,0,0&5877&e2a1i3a1\n"
                 "expect 250\n"
                 "send 12@5&7731&" + kConfig + "&-9#1000000#0#0&" + areas + "\n"
                 "send 15@20\n"
                 "expect 14@7731&1&100\n"
                 "send 14@1&1&100\n"
                 "send 16@" + areas + "&0&1,2,0,0,0,0;0,0,1,0,0,0;;;;;0,0,0,0,0,1\n"
                 "send 17@" + areas + "&0&;;;;;;\n"
                 "send 20@15&b3&85&1,17,5;34,13;100;0;-100;0;4900;-100\n",
                 app);
}

// The same walk with the other table: another scene class, other nodes to wait for and a message
// layout of its own.
TEST(BettingWindow, NiuniuRoundByClicks)
{
    BettingWindowApp app;
    app.name = "niuniu";
    app.makeScene = [] { return NN2GameScene::createScene(); };
    app.betting = [] {
        NN2GameScene* table = runningTable<NN2GameScene>();
        return table && table->getDelegate() && table->getDelegate()->getRoomInfo().getGameState() == 15;
    };
    app.chip = [] { return findNode(runningTable<NN2GameScene>()->getRootNode(), "Button_chip3"); };
    app.area = [] {
        Node* xuan = findNode(runningTable<NN2GameScene>()->getRootNode(), "Panel_area2");
        // A fixed point 100 right of and 100 above the panel's bottom left corner, so it has to
        // stay inside the panel if the layout changes.
        return xuan->convertToWorldSpace(Vec2(100, 100));
    };
    // The first hand becoming visible stands for the deal; the other hands are not waited for.
    app.dealt = [] { return runningTable<NN2GameScene>()->getTypedHandNode(0)->isVisible(); };
    app.finished = [] { return runningTable<NN2GameScene>()->getResultLayer()->isVisible(); };
    // The expected bet names round 8841, area 2 and 100, matching Panel_area2 and Button_chip3
    // above. Changing either click means changing this line of the script and the peer's answer
    // after it.
    playInWindow("timeout 90\n[server game]\nport 0\nexpect_timeout 60\nexpect 1@701&demo\n"
                 "send 1@demo&10001&0&5000&0&2500\n"
                 "send 5@0&12&3&8841&" + kConfig + "&-9#1000000#0#0&0&0,0,0,0&0a53\n"
                 "expect 250\n"
                 "send 15@20\n"
                 "expect 14@8841&2&100\n"
                 "send 14@1&2&100\n"
                 "send 16@1200&0&1,2,0,0,0,0;0,1,1,0,0,0;2,0,0,0,0,0;0,0,1,0,0,0\n"
                 "send 17@2600&0&;;;\n"
                 "send 20@15&9&13,26,39,52,12,10,0,1;1,15,29,43,5,0,0,0;2,16,30,44,6,7,0,0;3,17,31,45,7,99,0,0;"
                 "4,18,32,99,8,5,0,0;100;0;-100;0;4900;-100\n",
                 app);
}
