// The fruit machine and the roulette in the real window, entered as the program enters them: the
// program's own launch (its landscape window), the switcher's room, then the game against the
// demo's game server.  Rounds are played by clicks and keys sent to the window where it shows the
// buttons.  With QIX_WINDOW_PNG_DIR set, the window's pixels are saved at each stage.
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "WindowTestSupport.h"

#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "SSGoo/SSGooGameLayer.h"
#include "SSGoo/SSGooGameScene.h"
#include "UP/UPGameLayer.h"
#include "UP/UPGameScene.h"
#include "UP/UPResultLayer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "peer/Peer.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "support/DemoScenario.h"
#include "support/TempDir.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

// Valid only once the launch has created the window; the cast relies on the view being the real
// SDL one and not a test double.
GLViewImpl* window() { return static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView()); }

// Moves the mouse pointer to where the window shows the design point.
void pushMouseMove(const Vec2& design)
{
    // SDL reports the mouse in window pixels, so the point is converted first and rounded to the
    // nearest pixel. The event is only queued here; its effect shows after the program has polled
    // it, which is why the next stage waits some frames.
    const Vec2 pixel = window()->designToWindow(design);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window()->getWindow());
    e.motion.x = static_cast<int>(std::lround(pixel.x));
    e.motion.y = static_cast<int>(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

// Queues a press and its release, as a real key stroke gives, so the key is not left held down.
void pushKey(SDL_Keycode key, SDL_Scancode code)
{
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window()->getWindow());
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
}

// This is the node's anchor point in world coordinates, the centre only for nodes anchored in the
// middle. A null node gives (0, 0), so a missing button leads to a click in the corner and not to
// a crash.
Vec2 centreOf(Node* node) { return node ? node->convertToWorldSpaceAR(Vec2::ZERO) : Vec2(); }

// One stage of a played round: `ready` is waited for (each stage has the whole deadline), then
// `act` runs once.
struct Stage {
    // Reported as failedAt when the stage is never ready.
    std::string name;
    std::function<bool()> ready;
    // May be empty for a stage that only waits.
    std::function<void()> act;
};

// The program's launch, then the stages one after the other, a few frames apart so that every
// click is handled before the next stage looks.
class ArcadeWindowApp : public AppDelegate {
public:
    // The test fills the game type, port, room and stages before run(), since the launch reads
    // them.
    int gameType = 0;
    int port = 0;
    std::string roomId;
    std::vector<Stage> stages;
    // Counts the finished stages and is also the index of the current one.
    size_t done = 0;
    std::string failedAt;

    bool applicationDidFinishLaunching() override
    {
        // The program's own launch has to come first: it opens the window and prepares the
        // Director that the lines below use.
        if (!AppDelegate::applicationDidFinishLaunching())
            return false;
        // The hall's room list gave the game server's address and the room.
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setIp("127.0.0.1");
        session->setPort(port);
        session->setRoomId(roomId);
        session->setUid("demo");
        session->setKey("demosession");
        session->setGameType(gameType);
        // The player has logged in: the hall's room opens the switcher for the game.
        Director::getInstance()->replaceScene(LoadingScene::createScene(gameType));
        // The first deadline starts here, so the time spent on the launch does not count against
        // it.
        stageStarted = std::chrono::steady_clock::now();
        // The interval 0 calls onFrame() on every frame. The target is this object, so finish()
        // can drop the callback by it.
        Director::getInstance()->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.0f, false, "stages");
        return true;
    }

    // Takes at most one step per look. A stage finished on frame 10 sets the next look to frame
    // 16, and frames 11 to 15 return at once, which gives the queued click time to be handled.
    void onFrame()
    {
        if (++frames < nextLook)
            return;
        // Checked before stages[done] is read, which would be out of range after the last stage.
        // The end thus comes six frames after the last act, and an empty list ends at the first
        // look.
        if (done == stages.size()) {
            finish();
            return;
        }
        Stage& stage = stages[done];
        if (stage.ready()) {
            if (stage.act)
                stage.act();
            ++done;
            nextLook = frames + 6;
            // Each stage gets a fresh 60 seconds, counted from the end of the one before.
            stageStarted = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - stageStarted > std::chrono::seconds(60)) {
            // The run ends here with done short of the stage count, so the test sees both the name
            // and the gap.
            failedAt = stage.name;
            finish();
        }
    }

    void finish()
    {
        // The callback goes first so that no further stage can run while the Director winds down
        // and run() returns.
        Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
        Director::getInstance()->end();
    }

private:
    int frames = 0;
    // First frame number at which a stage is looked at again.
    int nextLook = 0;
    std::chrono::steady_clock::time_point stageStarted;
};

// The window's pixels as shown, saved when QIX_WINDOW_PNG_DIR names a folder.
void saveWindow(const std::string& name)
{
    const char* dir = std::getenv("QIX_WINDOW_PNG_DIR");
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Without the variable this does nothing, so the stages run the same way with or without
    // pictures.
    if (!dir || !renderer)
        return;
    Image image = renderer->captureImage();
    image.saveToFile(std::string(dir) + "/" + name);
}

Scene* running() { return Director::getInstance()->getRunningScene(); }
// Looks at the direct children of the running scene alone and returns null while another scene
// runs. The stages use it both ways: non-null means the game has come up, null means it has been
// left.
template <class T> T* gameLayer()
{
    Scene* scene = running();
    if (!scene)
        return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<T*>(child))
            return game;
    return nullptr;
}

// Compares the whole log line, so a message with one more field or another number does not count.
// The log hook set in SetUp() supplies the lines.
bool sent(const std::vector<std::string>& lines, const std::string& wire)
{
    for (const std::string& line : lines)
        if (line == "send:" + wire)
            return true;
    return false;
}

// Depth first, with the root itself included; of several nodes with the tag, the first in child
// order wins. Needed because getChildByTag() sees direct children only.
Node* findByTagBelow(Node* root, int tag)
{
    if (!root)
        return nullptr;
    if (root->getTag() == tag)
        return root;
    for (Node* child : root->getChildren())
        if (Node* found = findByTagBelow(child, tag))
            return found;
    return nullptr;
}

// Runs the program on a virtual X screen against a local demo server. SetUp() prepares the screen,
// the log hook and the folders; the test then starts the server, fills app.stages and calls
// app.run().
class ArcadeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's GL driver behind Xvfb does not finish these frames in time under the sanitizers;
        // the release suite runs these tests.
        GTEST_SKIP() << "the GL window is checked in the release build";
#endif
        if (!haveXvfb())
            GTEST_SKIP() << "Xvfb is not installed";
        // The screen has to be up before DISPLAY is set from it, and the variables must be in
        // place before SDL starts its video and audio.
        ASSERT_TRUE(server.start());
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The hook writes into this fixture's lines, so TearDown() has to remove it before the
        // fixture goes.
        setLogHook([this](const std::string& line) { lines.push_back(line); });
        Director::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        // Files the program writes land in a temporary folder, so one run cannot influence the
        // next.
        FileUtils::getInstance()->setWritablePath(home.path());
    }
    // Also runs when SetUp() skipped or failed, so it must cope with a half-built fixture; the
    // peer is null then. The delegate is cleared before the socket closes, so that closing cannot
    // call into a game scene about to be destroyed.
    void TearDown() override
    {
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        Director::destroyInstance();
        if (peer)
            peer->stop();
        setLogHook(nullptr);
        CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        FileUtils::destroyInstance();
        // The screen size override and the video driver outlive this test, so both are put back
        // for the tests that follow in the same process.
        Device::setScreenSizeOverride(Size());
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // The demo's game server of that name on a free port, the session pointed at it.
    void startDemoServer(const std::string& name, const char* roomId)
    {
        // An ASSERT in here leaves this function but not the test that called it, so each caller
        // checks HasFatalFailure() before it goes on.
        std::string error;
        peer = startDemoPeer(error);
        ASSERT_NE(peer, nullptr) << error;
        app.port = peer->serverPort(name);
        app.roomId = roomId;
    }

    // Clicks, one stage each.
    Stage click(const std::string& name, std::function<Vec2()> where, std::function<bool()> ready = [] { return true; })
    {
        // The place is worked out when the stage acts, not when it is built: the nodes do not
        // exist before run(), and they may have moved since.
        return {name, std::move(ready), [where] { clickAtDesignPoint(where()); }};
    }
    static Stage shot(const std::string& name, std::function<bool()> ready)
    {
        // The condition is the real check; the stage counts as done even when no picture is saved.
        return {name, std::move(ready), [name] { saveWindow(name + ".png"); }};
    }
    // Escape, the exit question, and its OK.
    template <class Game> void addLeaving(ArcadeWindowApp& app, const std::string& game)
    {
        app.stages.push_back({"escape", [] { return true; }, [] { pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }});
        // Waits for the dialog itself, so OK is not clicked before it is there.
        app.stages.push_back(shot("window-" + game + "-asked", [] { return gameLayer<Game>() && gameLayer<Game>()->getChildByTag(UIDialog::kTag); }));
        // The button lies somewhere below the dialog, hence the deep search.
        app.stages.push_back(click("ok", [] {
            return centreOf(findByTagBelow(gameLayer<Game>()->getChildByTag(UIDialog::kTag), UIDialog::kOkTag));
        }));
        // Done once the running scene no longer holds the game, whichever scene has taken its
        // place.
        app.stages.push_back({"left", [] { return gameLayer<Game>() == nullptr; }, nullptr});
    }

    ArcadeWindowApp app;
    Xvfb server;
    TempDir home;
    std::unique_ptr<qixpeer::Peer> peer;
    std::vector<std::string> lines;
};

} // namespace

// The stages are only listed here and run later inside app.run(). The window sizes are noted by
// stages during the run and compared after it, when the window may be gone.
TEST_F(ArcadeWindowTest, FruitMachineTurnsPortraitPlaysARoundByClicksAndTurnsBack)
{
    startDemoServer("ssgoo", "1301");
    ASSERT_FALSE(HasFatalFailure());
    app.gameType = 13;
    // The board is null until the game scene runs, while data() follows its pointers unchecked.
    // The first stage therefore asks for board() first, and later stages rely on it having passed.
    auto board = [] { return gameLayer<SSGoo::SSGooGameScene>() ? gameLayer<SSGoo::SSGooGameScene>()->getBoard() : nullptr; };
    auto data = [] { return gameLayer<SSGoo::SSGooGameScene>()->getDelegate()->getData(); };
    auto button = [board](int tag) { return [board, tag] { return centreOf(board()->getButton(tag)); }; };
    int portraitW = 0, portraitH = 0, landscapeW = 0, landscapeH = 0;
    auto& s = app.stages;
    s.push_back({"betting", [&] { return board() && data()->getState() == SSGoo::STATE_BETTING; }, [&] {
                     SDL_GetWindowSize(window()->getWindow(), &portraitW, &portraitH);
                 }});
    for (int tap = 0; tap < 3; ++tap)
        s.push_back(click("area 1", button(1001)));
    s.push_back(click("area 8", button(1008)));
    s.push_back(click("multiplier", button(1108)));
    // Waiting for the multiplier 2 shows that the click on it was handled before the round starts.
    s.push_back(shot("window-fruit-betting", [&] { return data()->getMultiplier() == 2; }));
    s.push_back(click("start", button(1107)));
    // Waits until the light is well on its way, so the picture shows a run and not its start.
    s.push_back(shot("window-fruit-run", [&] { return board()->getRunStep() > 60; }));
    s.push_back(shot("window-fruit-win", [&] { return data()->getState() == SSGoo::STATE_WIN; }));
    // The same button starts a round and collects the win, so this click has to wait for the win
    // state, which the stage before guarantees.
    s.push_back(click("collect", button(1107)));
    s.push_back({"collected", [&] { return data()->getState() == SSGoo::STATE_BETTING; }, nullptr});
    addLeaving<SSGoo::SSGooGameScene>(app, "fruit");
    // Measured after the game is gone, so it shows whether the window turned back.
    s.push_back({"landscape", [] { return true; }, [&] { SDL_GetWindowSize(window()->getWindow(), &landscapeW, &landscapeH); }});
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.failedAt, "");
    EXPECT_EQ(app.done, app.stages.size());
    // The Xvfb screen is 1600 x 1000: portrait 85 % of its height, landscape 85 % of its width.
    EXPECT_EQ(portraitH, 850);
    // The tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(portraitW, 574.6, 1.0);
    EXPECT_EQ(landscapeW, 1360);
    EXPECT_NEAR(landscapeH, 766.2, 1.0);
    // Each area carries its chips times the multiplier: 3 x 2 = 6 in the first field and 1 x 2 = 2
    // in the eighth.
    EXPECT_TRUE(sent(lines, "!^^!10@6,0,0,0,0,0,0,2$$")) << "3 chips on area 1 and 1 on area 8 at the multiplier 2";
    EXPECT_TRUE(sent(lines, "!^^!102@$$"));
}

// Bets 10 on area 17, then 50 on areas 41 and 3, and follows the pointer on and off a bet area
// before the wheel is started.
TEST_F(ArcadeWindowTest, RoulettePlaysARoundByClicksWithThePointerChip)
{
    startDemoServer("uupan", "1401");
    ASSERT_FALSE(HasFatalFailure());
    app.gameType = 14;
    auto board = [] { return gameLayer<UPGameScene>() ? gameLayer<UPGameScene>()->getBoard() : nullptr; };
    auto button = [board](int tag) { return [board, tag] { return centreOf(board()->getButton(tag)); }; };
    // Takes the middle of the area's rectangle at the time of the click and uses it directly as a
    // design point.
    auto area = [board](int a) {
        return [board, a] {
            Rect r = board()->getAreaRect(a);
            return Vec2(r.getMidX(), r.getMidY());
        };
    };
    bool cursorHidden = false, cursorBack = false;
    auto& s = app.stages;
    s.push_back({"betting", [&] { return board() && board()->getState() == Betting && board()->getHistoryPanel(); }, nullptr});
    s.push_back(click("chip 10", button(1103)));
    // A negative value means that no chip is chosen yet; a click on an area before that would
    // place nothing.
    s.push_back(click("area 17", area(17), [&] { return board()->getSelectedChip() >= 0; }));
    // The marker on 17 proves that the first bet was placed with the 10 chip. Changing the chip
    // earlier could turn that bet into 50.
    s.push_back(click("chip 50", button(1104), [&] { return board()->isMarkerShown(17); }));
    s.push_back(click("area 41", area(41)));
    s.push_back(click("area 3", area(3), [&] { return board()->isMarkerShown(41); }));
    // The click on area 3 left the pointer there, so it is moved back to 41 to light that area.
    s.push_back({"hover", [&] { return board()->isMarkerShown(3); }, [&] { pushMouseMove(area(41)()); }});
    s.push_back(shot("window-roulette-betting", [&] { return board()->isAreaLit(41); }));
    s.push_back({"cursor", [] { return true; }, [&] {
                     cursorHidden = !window()->isCursorVisible();
                     // A point off the bet areas; the next stage waits for the light on 41 to go
                     // out.
                     pushMouseMove(Vec2(1100, 620));
                 }});
    s.push_back(click("start", button(2000), [&] {
        // Set at every look, so the value that remains comes from the look in which area 41 was no
        // longer lit.
        cursorBack = window()->isCursorVisible();
        return !board()->isAreaLit(41);
    }));
    // The state alone changes at once; the position shows that the wheel has also moved into view.
    s.push_back(shot("window-roulette-spin", [&] { return board()->getState() == Spinning && board()->getWheel()->getPositionX() > 150; }));
    s.push_back(shot("window-roulette-result", [&] { return board()->getResultLayer() && board()->getResultLayer()->isVisible(); }));
    s.push_back({"betting again", [&] { return board()->getState() == Betting; }, nullptr});
    addLeaving<UPGameScene>(app, "roulette");
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.failedAt, "");
    EXPECT_EQ(app.done, app.stages.size());
    EXPECT_TRUE(cursorHidden) << "the system cursor hides over a bet area";
    EXPECT_TRUE(cursorBack);
    std::string play = "!^^!10@";
    // Builds the expected message of 49 amounts, areas 0 to 48, with a comma before each but the
    // first. It begins 0,0,0,50 and has 10 at index 17 and 50 at index 41; area 3 gets 50 because
    // that chip was still selected.
    for (int a = 0; a < 49; ++a)
        play += std::string(a ? "," : "") + (a == 17 ? "10" : a == 41 ? "50" : a == 3 ? "50" : "0");
    EXPECT_TRUE(sent(lines, play + "$$"));
    EXPECT_TRUE(sent(lines, "!^^!102@$$"));
}
