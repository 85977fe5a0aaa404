// The real window under Xvfb switched to the portrait design at run time: the window takes the
// new frame size and a click on a drawn button lands on it.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "WindowTestSupport.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

void pushClick(Uint32 type, const Vec2& pixel)
{
    auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(view->getWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(std::lround(pixel.x));
    e.button.y = static_cast<int>(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

} // namespace

TEST(PortraitWindow, SwitchResizesTheWindowAndClicksLandOnTheButton)
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver behind Xvfb does not finish these frames in time under the sanitizers;
    // the release suite runs this test.
    GTEST_SKIP() << "the GL window renderer is checked in the release build";
#endif
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.start());
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Director::destroyInstance();

    int windowW = 0, windowH = 0, hits = 0, misses = 0;
    Size design;
    {
        WindowTestApp app;
        app.onFrame = [&](int frame) {
            auto* view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
            Scene* scene = Director::getInstance()->getRunningScene();
            if (frame == 1) {
                // The fruit machine's switch: the frame first, then the design in show-all,
                // taken to the frame's aspect.
                view->setFrameSize(620.62f, 918.0f);
                const Size frameSize = view->getFrameSize();
                const float sx = frameSize.width / 768.0f, sy = frameSize.height / 1136.0f;
                view->setDesignResolutionSize(768, 1136, ResolutionPolicy::SHOW_ALL);
                if (sx > sy)
                    view->setDesignResolutionSize(768, 1136 * sy / sx, ResolutionPolicy::SHOW_ALL);
                else if (sy > sx)
                    view->setDesignResolutionSize(768 * sx / sy, 1136, ResolutionPolicy::SHOW_ALL);
                design = view->getDesignResolutionSize();
                // A button near the top-right corner of the portrait screen.
                LayerColor* button = LayerColor::create(Color4B(200, 60, 40, 255), 120, 80);
                button->setPosition(Vec2(design.width - 140, design.height - 100));
                scene->addChild(button);
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [button, &hits, &misses](Touch* t, Event*) {
                    const Vec2 p = button->convertToNodeSpace(t->getLocation());
                    (Rect(0, 0, 120, 80).containsPoint(p) ? hits : misses) += 1;
                    return true;
                };
                Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
            }
            if (frame == 4) {
                SDL_GetWindowSize(view->getWindow(), &windowW, &windowH);
                const Vec2 pixel = view->designToWindow(Vec2(design.width - 80, design.height - 60));
                pushClick(SDL_MOUSEBUTTONDOWN, pixel);
                pushClick(SDL_MOUSEBUTTONUP, pixel);
                const Vec2 outside = view->designToWindow(Vec2(100, 100));
                pushClick(SDL_MOUSEBUTTONDOWN, outside);
                pushClick(SDL_MOUSEBUTTONUP, outside);
            }
            if (frame == 8)
                Director::getInstance()->end();
        };
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_NEAR(design.width, 768.0f, 0.5f);
    EXPECT_NEAR(design.height, 1136.0f, 0.5f);
    EXPECT_NEAR(windowW, 621, 1);
    EXPECT_EQ(windowH, 918);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
    Director::destroyInstance();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
