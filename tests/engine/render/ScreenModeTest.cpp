/*
 * Runs one scene through a series of frame and design sizes and checks after each change that
 * drawing and input both follow it. Every round sets the frame, lets switchDesign() fit the design
 * area to it, draws one step, and compares the saved PNG with the new design size. It then
 * converts a design point to a window pixel, feeds that pixel in as touch and mouse input, and
 * expects the listeners to report the design point again. The scene, the art sprite and the
 * listeners live through all rounds, so state left from an earlier mode would show.
 */
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace cocos2d;

namespace {

// What a scene does to change its screen mode: show-all, then the design area takes the frame's
// aspect ratio so the window shows no bars.
void switchDesign(GLView* view, float width, float height)
{
    const Size frame = view->getFrameSize();
    // The axis with the larger scale has room to spare, so its design length is cut until both
    // scales agree. For 800 x 450 in a 1136 x 640 frame, sx is 1.42 and sy about 1.4222, so the
    // width becomes 800 * 1.42 / 1.4222 = 798.75 and the height stays 450.
    const float sx = frame.width / width, sy = frame.height / height;
    view->setDesignResolutionSize(width, height, ResolutionPolicy::SHOW_ALL);
    if (sx > sy)
        view->setDesignResolutionSize(width, height * sy / sx, ResolutionPolicy::SHOW_ALL);
    else if (sy > sx)
        view->setDesignResolutionSize(width * sx / sy, height, ResolutionPolicy::SHOW_ALL);
}

struct Mode {
    const char* what;
    Size frame;
    Size design;
    // The saved picture has the rounded size of the design area, not of the frame: a 1600 x 900
    // frame still gives 800 x 450.
    int pngWidth, pngHeight;
};

TEST(ScreenMode, DesignChangesAtRunTimeReachTheOffscreenFrameAndTheInputMapping)
{
    HeadlessHarness::Options options;
    options.draw = true;
    HeadlessHarness harness(options);
    HeadlessGLView* view = harness.view();
    Scene* scene = Scene::create();
    harness.runScene(scene);
    // One placeholder sprite kept on screen throughout, so its texture is uploaded again after
    // each change.
    Sprite* art = Sprite::create("missing/corner_art.png");
    scene->addChild(art);
    // Both start outside the design area, and the expected x differs from mode to mode by more
    // than the tolerance, so a listener that stays silent fails the checks.
    Vec2 touched(-1, -1), hovered(-1, -1);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&touched](Touch* t, Event*) {
        touched = t->getLocation();
        return true;
    };
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [&hovered](EventMouse* e) { hovered = e->getLocation(); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touch, 1);
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);

    const Mode modes[] = {
        {"fishing mode in a 1600 x 900 frame", Size(1600, 900), Size(800, 450), 800, 450},
        {"fishing mode in a 1136 x 640 frame", Size(1136, 640), Size(800, 450), 799, 450}, // 798.75 wide
        {"portrait", Size(620.62f, 918), Size(768, 1136), 768, 1136},
        {"back to landscape", Size(1136, 640), Size(1136, 640), 1136, 640},
    };
    const std::string file = "/tmp/screen_mode_" + std::to_string(getpid()) + ".png";
    int touchId = 0;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        // The frame comes first because switchDesign() reads it to work out the aspect ratio.
        view->setFrameSize(m.frame.width, m.frame.height);
        switchDesign(view, m.design.width, m.design.height);
        const Size win = Director::getInstance()->getWinSize();
        EXPECT_EQ(static_cast<int>(std::lround(win.width)), m.pngWidth);
        EXPECT_EQ(static_cast<int>(std::lround(win.height)), m.pngHeight);

        // A marker in the top-right corner of the new design area, and the art beside it.
        LayerColor* corner = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
        corner->setPosition(Vec2(win.width - 20, win.height - 20));
        scene->addChild(corner);
        art->setPosition(Vec2(win.width - 60, win.height - 60));
        harness.step();
        ASSERT_TRUE(harness.saveFrame(file));
        Image png;
        ASSERT_TRUE(png.initWithImageFile(file));
        EXPECT_EQ(png.getWidth(), m.pngWidth);
        EXPECT_EQ(png.getHeight(), m.pngHeight);
        // Row 4, fifth pixel from the right, four bytes a pixel: well inside the 20 x 20 marker.
        const unsigned char* topRight = png.getData() + (static_cast<size_t>(4) * png.getWidth() + png.getWidth() - 5) * 4;
        EXPECT_EQ(topRight[0], 255);
        EXPECT_EQ(topRight[1], 0);
        Color4B artPixel;
        ASSERT_TRUE(harness.renderer()->readPixel(static_cast<int>(win.width) - 60, static_cast<int>(win.height) - 60,
                                                  &artPixel));
        EXPECT_NE(artPixel, Color4B(0, 0, 0, 255)); // the placeholder is drawn again
        corner->removeFromParent();

        // Window pixels (origin top-left) map to the design point under them.
        const Vec2 design(win.width * 0.75f, win.height * 0.25f);
        const Vec2 pixel = view->designToWindow(design);
        const Rect port = view->getViewPortRect();
        EXPECT_NEAR(pixel.x, port.origin.x + port.size.width * 0.75f, 0.01f);
        // The viewport counts y from the bottom and window pixels from the top, hence the
        // subtraction. In the 1600 x 900 frame, design point (600, 112.5) is window pixel (1200,
        // 900 - 225) = (1200, 675).
        EXPECT_NEAR(pixel.y, m.frame.height - (port.origin.y + port.size.height * 0.25f), 0.01f);
        // Each round uses a new touch id, and the end must carry the id of its beginning. No step
        // follows, so the listeners have to run within these calls.
        view->handleTouchBegan(++touchId, pixel);
        view->handleTouchEnded(touchId, pixel);
        view->handleMouseMove(pixel);
        EXPECT_NEAR(touched.x, design.x, 0.05f);
        EXPECT_NEAR(touched.y, design.y, 0.05f);
        EXPECT_NEAR(hovered.x, design.x, 0.05f);
        EXPECT_NEAR(hovered.y, design.y, 0.05f);
    }
    std::remove(file.c_str());
}

} // namespace
