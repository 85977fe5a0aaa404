// The fishing table in the real window: the screen mode follows the frame's aspect, the system
// cursor hides, window pixels land on the fishing design, and leaving restores the hall's design.
// Runs on SDL's dummy video driver, or on the X server DISPLAY names (xvfb-run).
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "FISH/FISHGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

// Opens the fishing scene in a 1136 x 640 window and walks through a fixed timetable of frames:
// read the screen mode and push a mouse motion, read the table's cursor, leave, then read the
// restored state and stop. The frame callback only records values in the app's fields, and the
// test body checks them once run() has returned. The frames between the steps give the pushed
// event and the leaving time to take effect.
class FishingWindowApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        GLViewImpl* view = GLViewImpl::createWithRect("QixGame", Rect(0, 0, 1136, 640), 1.0f);
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
        Scene* scene = FISHGameScene::createScene();
        table = dynamic_cast<FISHGameScene*>(scene->getChildren().at(0));
        // Interval 0 means a call on every frame, and the count is raised first, so the first call
        // sees frame 1.
        director->getScheduler()->schedule([this](float) { onFrame(++frames); }, this, 0.0f, false, "frame");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void onFrame(int frame)
    {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (frame == 3) {
            design = view->getDesignResolutionSize();
            cursorShown = view->isCursorVisible();
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            // SDL events name their window by id, so the motion has to carry the id of the view's
            // own window.
            e.motion.windowID = SDL_GetWindowID(static_cast<GLViewImpl*>(view)->getWindow());
            e.motion.x = 568; // the window's middle
            e.motion.y = 320;
            SDL_PushEvent(&e);
        }
        if (frame == 6)
            cursorAt = table->getCursor()->getPosition();
        if (frame == 8)
            table->exitGame();
        if (frame == 10) {
            hallDesign = view->getDesignResolutionSize();
            hallCursorShown = view->isCursorVisible();
            // The callback captures this app, a local of the test body, so it is taken off the
            // scheduler before the run ends.
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
            Director::getInstance()->end();
        }
    }

    FISHGameScene* table = nullptr;
    int frames = 0;
    Size design, hallDesign;
    // Both flags start at the opposite of what the test expects, so a run that ends before its
    // frames are reached fails.
    bool cursorShown = true, hallCursorShown = false;
    Vec2 cursorAt;
};

} // namespace

TEST(FishingWindow, ScreenModeCursorAndBackToTheHall)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    Director::destroyInstance();
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(1); // nothing listens: the leaving warning shows
    FishingWindowApp app;
    EXPECT_EQ(app.run(), 0);
    // The height stays 450 and the width follows the frame's aspect: 450 * 1136 / 640 = 798.75,
    // whose half is the 399.4 expected of the cursor.
    EXPECT_NEAR(app.design.width, 798.75f, 0.01f) << "800 x 450 taken to the 1136 x 640 frame";
    EXPECT_NEAR(app.design.height, 450.0f, 0.01f);
    EXPECT_FALSE(app.cursorShown);
    EXPECT_NEAR(app.cursorAt.x, 399.4f, 1.0f) << "the window's middle is the design's middle";
    EXPECT_NEAR(app.cursorAt.y, 225.0f, 1.0f);
    EXPECT_EQ(app.hallDesign.width, 1136.0f);
    EXPECT_EQ(app.hallDesign.height, 640.0f);
    EXPECT_TRUE(app.hallCursorShown);
    Director::destroyInstance();
    CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    FileUtils::destroyInstance();
}
