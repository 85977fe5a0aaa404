// Opens the real window on a private X server. Skipped when Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WindowTestSupport.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

TEST(XvfbSmoke, WindowPresentsFramesAndClosesCleanly)
{
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.start());
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the window draws with SDL's software renderer: the GL driver's compiling
    // rasteriser registers the unwind tables of its code under the unwinder's lock and allocates
    // meanwhile, and the full unwinder the sanitizer takes for that allocation waits for the same
    // lock. The release suite opens the GL window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    Director::destroyInstance();

    GLViewImpl* view = nullptr;
    {
        WindowTestApp app;
        app.onFrame = [&](int frame) {
            if (frame == 1) {
                view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
                view->retain();
            }
            if (frame == 5)
                pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        };
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.frames, 6); // the close is polled, and its frame finished, one frame later
        EXPECT_EQ(app.events, "attrs;launch;"); // opening the window is no trip to the background
    }
    ASSERT_NE(view, nullptr);
    // The window shows a still scene: its first three frames are presented while the new window
    // settles, the others rest.
    EXPECT_GE(view->getPresentedFrames(), 3u);
    EXPECT_LE(view->getPresentedFrames(), 4u);
    EXPECT_FALSE(view->isOpenGLReady()); // the window is gone
    view->release();
    Director::destroyInstance();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
