// The Shuihu slot in the real window against the scripted peer: a click on the start button spins,
// the reels stop on the server's grid and the win is shown; Escape asks before leaving.
// Runs on SDL's dummy video driver, or on the X server DISPLAY names (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "WindowTestSupport.h"

#include "GameHall/PlatformInfo.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/ShuihuLayer.h"
#include "Shuihu/UIShuihuNode.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

// Plays one spin through a small state machine that advances at most one step per frame: wait for
// the room, click start, see the reels spin, see the win, press Escape, see the question. Input
// goes through SDL's event queue, so it takes the same way as a player's key or click. Each step
// waits for a state the game reports, and one deadline covers them all. The flags set on the way
// tell the test how far the run came.
void pushEscape()
{
    // A key press is a pair of events; sending the release as well leaves no key held down.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}

class ShuihuWindowApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        openDesignWindow(Size(1136, 640));
        Scene* scene = ShuihuGameScene::createScene();
        game = dynamic_cast<ShuihuGameScene*>(scene->getChildren().at(0));
        director->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void onFrame()
    {
        // The slot layer can be missing while the scene is still logging in, so it is fetched anew
        // on each frame and tested before use.
        ShuihuLayer* slot = game->getSlotLayer();
        const bool late = std::chrono::steady_clock::now() > deadline;
        switch (step) {
        case 0: // logged in: the room's credits are shown
            // The code 801 comes with the peer's message 5, so the click waits until the room's
            // data has arrived.
            if (slot && game->getDelegate()->getRoomInfo()->getRoomCode() == 801) {
                const Vec2 start = slot->getPanel()->getOpButton(4)->convertToWorldSpaceAR(Vec2::ZERO);
                clickAtDesignPoint(start);
                step = 1;
            }
            break;
        case 1:
            // The comma joins both assignments under the one condition. The spin must be seen
            // before the win is looked for, so a win without a spin does not count.
            if (slot && slot->getState() == ShuihuLayer::kSpinning)
                step = 2, spun = true;
            break;
        case 2:
            if (slot && slot->getState() == ShuihuLayer::kShowingWin)
                step = 3, winShown = true;
            break;
        case 3:
            pushEscape();
            // The step moves on at once, so Escape is pressed a single time and the next frames
            // only look for the dialog.
            step = 4;
            break;
        case 4:
            if (game->getChildByTag(UIDialog::kTag)) { // asked over everything the scene shows
                asked = true;
                step = 5;
            }
            break;
        default:
            break;
        }
        // A run stopped by the deadline leaves the later flags false, and the test fails at the
        // step that was not reached.
        if (step == 5 || late) {
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    ShuihuGameScene* game = nullptr;
    int step = 0;
    bool spun = false, winShown = false, asked = false;
    // The clock starts when the app is constructed, before the window opens. Its 90 seconds are
    // shorter than the script's limits of 100 and 120, so the app gives up before the peer does.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
};

} // namespace

TEST(ShuihuWindow, AClickSpinsTheReelsAndEscapeAsksBeforeLeaving)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    // The spin is answered by an "on" rule and not by an expect line, so the script does not fix
    // what message 10 carries. The reply lists the 15 symbols of the grid, then the win of 12.
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer("timeout 120\n[server game]\nport 0\nexpect_timeout 100\nexpect 1@801&demo\n"
                                       "send 1@10001&5000&0&0&Shuihu one&0\nsend 5@801&Shuihu one&1\n"
                                       "on 10 send 10@8,8,8,8,1,5,5,5,2,3,7,2,7,1,6&12&4993&0\n",
                                                            error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    enterPeerRoom(*peer, "game", "801");
    ShuihuWindowApp app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.spun);
    EXPECT_TRUE(app.winShown);
    EXPECT_TRUE(app.asked);
    CCSocketServer::getInstance()->setDelegate(nullptr);
    CCSocketServer::getInstance()->close();
    Director::destroyInstance();
    // The peer is stopped, not waited for, and its failures are not read: the verdict rests on the
    // flags and the exit code.
    peer->stop();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}
