// A window the window manager resizes keeps its clicks: the letter-boxed view port and the input
// mapping follow every size change. On a private X server; skipped when Xvfb is not installed.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {

// The window pixel (y down) where a SHOW_ALL window of `w` x `h` shows the design point.
void windowPixelOf(const Vec2& design, int w, int h, int* x, int* y)
{
    const float scale = std::min(w / 1136.0f, h / 640.0f);
    const float left = (w - 1136.0f * scale) / 2, top = (h - 640.0f * scale) / 2;
    *x = static_cast<int>(left + design.x * scale);
    *y = static_cast<int>(top + (640.0f - design.y) * scale);
}

} // namespace

TEST(WindowResize, AResizedWindowClicksTheButtonItDraws)
{
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.start());
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // SDL's software renderer: the mapping of input is the view's whatever draws the window, and
    // the GL driver's shader compiler can deadlock against the sanitizers' full unwinder as the
    // window changes size.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Director::destroyInstance();

    struct Size2 {
        int w, h;
    };
    // One window resized three times: narrower (bands above and below), wider (bands at the
    // sides), and larger. After each resize the button's centre is clicked where the window now
    // shows it.
    const Size2 sizes[] = {{800, 700}, {1500, 600}, {1400, 900}};
    const int count = static_cast<int>(sizeof sizes / sizeof sizes[0]);
    const Vec2 centre(200, 500);
    std::vector<int> clicksAfter(count, 0);
    int step = 0, clicks = 0, sizedAt = 0, clickedAt = 0;
    WindowTestApp app;
    app.frameSize = Size(1136, 640);
    app.onFrame = [&](int frame) {
        Scene* scene = Director::getInstance()->getRunningScene();
        auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
        if (frame == 1) {
            ui::Button* button = ui::Button::create("resize_test_button.png");
            button->setPosition(centre);
            button->addClickEventListener([&](Ref*) { ++clicks; });
            scene->addChild(button);
            SDL_SetWindowSize(view->getWindow(), sizes[0].w, sizes[0].h);
        }
        if (frame > 1200 || step >= count) {
            Director::getInstance()->end();
            return;
        }
        // Once the window has its new size (the X server may take a while), click; a few frames
        // later count the clicks and resize again.
        int w = 0, h = 0;
        SDL_GetWindowSize(view->getWindow(), &w, &h);
        if (!sizedAt && w == sizes[step].w && h == sizes[step].h)
            sizedAt = frame;
        if (sizedAt && !clickedAt && frame == sizedAt + 3) {
            int x = 0, y = 0;
            windowPixelOf(centre, w, h, &x, &y);
            pushWindowClick(x, y);
            clickedAt = frame;
        }
        if (clickedAt && frame == clickedAt + 5) {
            clicksAfter[static_cast<size_t>(step)] = clicks;
            sizedAt = clickedAt = 0;
            if (++step < count)
                SDL_SetWindowSize(view->getWindow(), sizes[step].w, sizes[step].h);
        }
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(step, count) << "every size was reached";
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(clicksAfter[static_cast<size_t>(i)], i + 1) << sizes[i].w << "x" << sizes[i].h;
    Director::destroyInstance();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
