// The Niu Niu table in the real window against the scripted peer: the table forms, and a click
// on the grab button where the window shows it sends the grab.  Runs on SDL's dummy video driver,
// or on the X server DISPLAY names (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "GameHall/PlatformInfo.h"
#include "NN/NNGameScene.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

// Waits for the grab panel to come up, clicks its button once where the window shows it, and a few
// frames later records whether the panel has hidden. The frame callback drives all of this and
// leaves its findings in flags, which the test reads after the run together with the logged
// messages and the peer's own failures. The peer's script sets the order: the panel's turn comes
// from its messages, and it then expects the grab.
class NiuNiuWindowApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        openDesignWindow(Size(1136, 640));
        Scene* scene = NNGameScene::createScene();
        table = dynamic_cast<NNGameScene*>(scene->getChildren().at(0));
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
        bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
        // The panel is asked for on each frame and may still be null early on, so the pointer is
        // tested before its visibility.
        if (!clicked && table->getGrabPanel() && table->getGrabPanel()->isVisible()) {
            // The seats are sampled in the same frame as the click, so they show the table as it
            // stood when the turn came.
            seated = table->getSeatNode(1)->isVisible() && table->getSeatNode(4)->isVisible();
            clickAtDesignPoint(table->getGrabPanel()->getChildByTag(701)->convertToWorldSpaceAR(Vec2::ZERO));
            clicked = true;
            clickFrame = frames;
        }
        // The comparison is strict: a click in frame 40 is judged in frame 46, which leaves the
        // pushed events time to be handled and the panel time to hide.
        if ((clicked && frames > clickFrame + 5) || late) {
            grabHidden = !table->getGrabPanel()->isVisible();
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    NNGameScene* table = nullptr;
    std::chrono::steady_clock::time_point started;
    int frames = 0;
    int clickFrame = 0;
    // The flags start false, so a turn that never comes shows up as failed expectations.
    bool clicked = false;
    bool seated = false;
    bool grabHidden = false;
};

} // namespace

TEST(NiuNiuWindow, TheTableFormsAndTheGrabButtonTakesAClick)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    std::string error;
    // Port 0 lets the system choose a free port, so the test does not depend on a fixed one; the
    // real number is asked of the peer below.
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer("timeout 60\n[server niuniu]\nport 0\nexpect_timeout 30\n"
                                       "expect 1@*&demo\nsend 1@0&demo&0&1000&R&0.05&1\n"
                                       "send 10@0&0&1&1000&1&-1&a#A#1#0#0#0#0#0#;demo#demo#1#0#0#0#0#0#;c#C#1#0#0#0#0#0#\n"
                                       "send 12@8&1\nexpect 12@1\nsend 13@1&1\n",
                                                            error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    // The name must match the script's [server niuniu] section.
    PlatformInfo::getInstance()->setPort(peer->serverPort("niuniu"));
    PlatformInfo::getInstance()->setUid("demo");
    NiuNiuWindowApp app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.clicked) << "the grab turn came";
    EXPECT_TRUE(app.seated);
    EXPECT_TRUE(app.grabHidden);
    bool sent = false;
    // The grab may stand anywhere among the logged lines, so one match in the whole list is
    // enough.
    for (const std::string& line : lines)
        sent = sent || line == "send:!^^!12@1$$";
    EXPECT_TRUE(sent);
    // With the delegate cleared before the close, the table is not told of a connection that the
    // test itself ends.
    CCSocketServer::getInstance()->setDelegate(nullptr);
    CCSocketServer::getInstance()->close();
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    setLogHook(nullptr);
    // These singletons outlive the test body; destroying them keeps this room's address and scene
    // out of the next test in the process.
    Director::destroyInstance();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}
