// The Zha Jin Hua table in the real window against the scripted peer: the table forms and deals,
// and clicks where the window shows the buttons look at the cards, then follow at the looked
// stake.  Runs on SDL's dummy video driver, or on the X server DISPLAY names (xvfb-run).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHGameScene.h"
#include "JH/JHMainOperatorNode.h"
#include "WindowTestSupport.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

// Plays one scripted hand: the peer deals and gives the turn, the app clicks look, waits for the
// answer, then clicks follow. The app polls the table on every frame and moves on by two flags, so
// the pace is set by the messages and not by frame counts. What was really sent is judged from the
// log lines, which the test's hook gathers into a vector that the app reads by reference.
const char* const kHand = "timeout 60\n[server jinhua]\nport 0\nexpect_timeout 30\n"
                          "expect 1@*&demo\nsend 1@--&demo&--&1000&R&0.05&1&100&10\nexpect 91\n"
                          "send 10@--&--&0&1000&0&-1&0&0&0&1#demo#0#1#0,0,0,0#0#0#0#A;2#robot#0#1#0,0,0,0#0#0#0#B\n"
                          "expect 250\nsend 12@0&1&10&2&0#1#999#1;1#1#999#1\nsend 51@1#14,27,40\n"
                          "send 17@15&0&1&10&999&1&0&1\nexpect 15\nsend 16@0&1&10&1&1\n"
                          "expect 17@2.00\nsend 18@1&0&2&3&997&3&1&10&4\n";

class JinhuaWindowApp : public Application {
public:
    explicit JinhuaWindowApp(const std::vector<std::string>& lines) : lines(lines) {}

    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        openDesignWindow(Size(1136, 640));
        Scene* scene = JHGameScene::createScene();
        table = dynamic_cast<JHGameScene*>(scene->getChildren().at(0));
        started = std::chrono::steady_clock::now();
        director->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // Compares whole log lines, so the wire text must carry its framing too, as in "!^^!15@$$";
    // part of a message does not match.
    bool sent(const std::string& wire) const
    {
        for (const std::string& line : lines)
            if (line == "send:" + wire)
                return true;
        return false;
    }
    void click(int tag)
    {
        ui::Button* button = table->getActionPanel()->getButton(tag);
        // Zero in anchor-relative space is the button's anchor point, so the click follows the
        // button wherever the layout puts it.
        clickAtDesignPoint(button->convertToWorldSpaceAR(Vec2::ZERO));
    }

    void onFrame()
    {
        JHMainOperatorNode* panel = table->getActionPanel();
        const bool ready = panel->isVisible() && panel->isTurnActive();
        // The panel can be visible outside the own turn, so the turn and the button's enabled
        // state are asked as well; the flag keeps this to one click.
        if (!looked && ready && panel->getButton(104)->isEnabled()) {
            click(104);
            // The flag tells only that the click was made. The script answers 15 with 16, and the
            // follow waits until the delegate reports the own cards as looked at, because the peer
            // expects the stake of 2.00.
            looked = true;
        } else if (looked && !followed && ready && table->getDelegate()->getOwnInfo().getLooked()) {
            click(102);
            followed = true;
        }
        const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
        // The click alone does not end the run: the follow must also appear in the log, or the
        // window could close before the message goes out. After 60 seconds the run ends anyway,
        // and the expectations fail instead of the test hanging.
        if ((followed && sent("!^^!17@2.00$$")) || late) {
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    // A reference, since the hook goes on adding lines while the app runs; the vector must outlive
    // the app.
    const std::vector<std::string>& lines;
    JHGameScene* table = nullptr;
    std::chrono::steady_clock::time_point started;
    bool looked = false;
    bool followed = false;
};

} // namespace

TEST(JinhuaWindow, TheTableDealsAndTheButtonsTakeClicks)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    std::string error;
    std::unique_ptr<qixpeer::Peer> peer = startScriptedPeer(kHand, error);
    ASSERT_NE(peer, nullptr) << error;
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    enterPeerRoom(*peer, "jinhua", "4");
    JinhuaWindowApp app(lines);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.looked) << "the own turn came with the look button";
    EXPECT_TRUE(app.followed) << "the look was confirmed";
    EXPECT_TRUE(app.sent("!^^!15@$$"));
    EXPECT_TRUE(app.sent("!^^!17@2.00$$")) << "the follow at the looked stake";
    // The delegate is taken off first, so closing the connection does not call back into the
    // table.
    CCSocketServer::getInstance()->setDelegate(nullptr);
    CCSocketServer::getInstance()->close();
    // The peer's failures are read after it has finished its script, when the list is complete.
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
    // The hook holds a reference to the local vector, so it must be gone before the test returns.
    setLogHook(nullptr);
    Director::destroyInstance();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}
