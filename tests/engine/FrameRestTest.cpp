// A frame that would show what is already on screen is neither drawn nor presented; anything that
// changes the picture (an action, a timer, a new texture, a redraw asked for) draws it again, and
// where only a small part changed only that part is drawn again.
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "renderer/DrawPathCheck.h"
#include "renderer/ImagePainter.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace cocos2d;

namespace {

HeadlessHarness::Options drawing()
{
    HeadlessHarness::Options o;
    o.designSize = o.frameSize = Size(320, 200);
    o.draw = true;
    return o;
}

Color4B pixelAt(Renderer* renderer, int x, int y)
{
    Color4B c;
    EXPECT_TRUE(renderer->readPixel(x, y, &c));
    return c;
}

constexpr int kW = 320, kH = 200;

// A picture with detail everywhere, so any texel drawn out of place shows.
Texture2D* stripedTexture(int w, int h)
{
    Image image = ImagePainter::blank(w, h, ImagePainter::Colour{230, 120, 30, 255});
    ImagePainter p(image);
    for (int x = 0; x < w; x += 3)
        p.fillRect(static_cast<float>(x), 0, 1, static_cast<float>(h),
                   ImagePainter::Colour{static_cast<unsigned char>(x * 7 % 256), 160, 220, 255});
    for (int y = 0; y < h; y += 4)
        p.fillRect(0, static_cast<float>(y), static_cast<float>(w), 1, ImagePainter::Colour{20, 40, 60, 200});
    auto* texture = new Texture2D();
    texture->initWithImage(image);
    texture->autorelease();
    return texture;
}

// A still screen with a notice scrolling in a clipped strip and a small square crossing stretched,
// turned and translucent pictures; `step` moves both one frame on.
struct MovingScreen {
    Scene* scene = nullptr;
    Label* notice = nullptr;
    LayerColor* square = nullptr;

    MovingScreen()
    {
        scene = Scene::createWithSize(Size(kW, kH));
        Sprite* background = Sprite::createWithTexture(stripedTexture(kW, kH));
        background->setPosition(Vec2(kW / 2.0f, kH / 2.0f));
        scene->addChild(background);
        Sprite* stretched = Sprite::createWithTexture(stripedTexture(37, 23));
        stretched->setScale(2.7f, 1.9f);
        stretched->setPosition(Vec2(60, 60));
        scene->addChild(stretched);
        Sprite* turned = Sprite::createWithTexture(stripedTexture(30, 20));
        turned->setRotation(33.0f);
        turned->setPosition(Vec2(110, 90));
        scene->addChild(turned);
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 110), 90, 60));
        auto* strip = ui::Layout::create();
        strip->setClippingEnabled(true);
        strip->setClippingType(ui::Layout::ClippingType::SCISSOR);
        strip->setContentSize(Size(200, 24));
        strip->setPosition(Vec2(60, 160));
        notice = Label::createWithTTF("A notice that scrolls along its strip", "", 16);
        notice->setAnchorPoint(Vec2(0, 0));
        notice->setPosition(Vec2(150, 4));
        strip->addChild(notice);
        scene->addChild(strip);
        scene->addChild(Label::createWithTTF("still text", "", 14));
        square = LayerColor::create(Color4B(250, 250, 250, 200), 6, 6);
        square->setPosition(Vec2(20, 30));
        scene->addChild(square);
    }
    void step()
    {
        notice->setPositionX(notice->getPositionX() - 1.0f);
        square->setPosition(square->getPosition() + Vec2(7.0f, 3.0f));
    }
};

// The scene drawn whole on a renderer of its own.
Image drawnWhole(Scene* scene)
{
    std::unique_ptr<Renderer> whole(Renderer::createSoftware(kW, kH));
    whole->beginFrame();
    scene->visit(whole.get(), AffineTransform::IDENTITY, 0);
    whole->endFrame();
    return whole->captureImage();
}

HeadlessHarness::Options drawingAt(int w, int h)
{
    HeadlessHarness::Options o = drawing();
    o.designSize = o.frameSize = Size(static_cast<float>(w), static_cast<float>(h));
    return o;
}

} // namespace

// Sixty frames of each screen: how many were presented.
TEST(FrameRest, StillScreensRestAndMovingOnesDrawEveryFrame)
{
    struct Case {
        const char* what;
        std::function<void(Scene*)> build;
        unsigned presentedAtLeast, presentedAtMost;
    };
    const Case cases[] = {
        {"a still screen: only its first frame", [](Scene* s) {
             s->addChild(LayerColor::create(Color4B(0, 0, 200, 255), 100, 100));
             s->addChild(Label::createWithTTF("still", "", 20));
         }, 1, 2},
        {"a running action: every frame", [](Scene* s) {
             auto* layer = LayerColor::create(Color4B(0, 200, 0, 255), 20, 20);
             s->addChild(layer);
             layer->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
         }, 60, 60},
        {"an action that changes nothing: rests", [](Scene* s) {
             auto* layer = LayerColor::create(Color4B(0, 200, 0, 255), 20, 20);
             s->addChild(layer);
             layer->runAction(RepeatForever::create(DelayTime::create(0.1f)));
         }, 1, 2},
        {"a timer that changes a text twice a second", [](Scene* s) {
             auto* label = Label::createWithTTF("0", "", 20);
             s->addChild(label);
             auto count = std::make_shared<int>(0);
             label->schedule([label, count](float) { label->setString(std::to_string(++*count)); }, 0.5f, "tick");
         }, 3, 5},
        {"a blinking cursor: twice a second", [](Scene* s) {
             auto* cursor = LayerColor::create(Color4B(255, 255, 255, 255), 2, 20);
             s->addChild(cursor);
             cursor->runAction(RepeatForever::create(Blink::create(1.0f, 1)));
         }, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessHarness h(drawing());
        Scene* scene = Scene::create();
        c.build(scene);
        h.runScene(scene);
        h.steps(60);
        EXPECT_GE(h.view()->getPresentedFrames(), c.presentedAtLeast);
        EXPECT_LE(h.view()->getPresentedFrames(), c.presentedAtMost);
        EXPECT_EQ(h.director()->getDrawnFrames() + h.director()->getSkippedFrames(), 60u);
    }
}

// After resting, a change is drawn in the next frame, pixel for pixel; a redraw asked for, a
// drawing by someone else on the renderer, and a new scene draw too.
TEST(FrameRest, TheFirstChangeAfterRestIsDrawnAtOnce)
{
    HeadlessHarness h(drawing());
    Scene* scene = Scene::create();
    auto* layer = LayerColor::create(Color4B(200, 0, 0, 255), 50, 50);
    scene->addChild(layer);
    h.runScene(scene);
    h.steps(10);
    Renderer* renderer = h.renderer();
    EXPECT_EQ(pixelAt(renderer, 10, 10).r, 200);
    const unsigned presented = h.view()->getPresentedFrames();
    EXPECT_LE(presented, 2u);

    layer->setColor(Color3B(0, 0, 250));
    h.step();
    EXPECT_EQ(h.view()->getPresentedFrames(), presented + 1);
    EXPECT_EQ(pixelAt(renderer, 10, 10).b, 250);
    EXPECT_EQ(pixelAt(renderer, 10, 10).r, 0);
    h.step(); // the same picture again
    EXPECT_EQ(h.view()->getPresentedFrames(), presented + 1);

    h.director()->requestRedraw();
    h.step();
    EXPECT_EQ(h.view()->getPresentedFrames(), presented + 2);

    renderer->clear(Color4B(0, 255, 0, 255)); // someone else drew on it
    h.step();
    EXPECT_EQ(h.view()->getPresentedFrames(), presented + 3);
    EXPECT_EQ(pixelAt(renderer, 10, 10).b, 250);

    layer->setPosition(100, 100); // moved off the point
    h.step();
    EXPECT_EQ(pixelAt(renderer, 10, 10), Color4B(0, 0, 0, 255));

    h.director()->setSkipUnchangedFrames(false);
    h.steps(3);
    EXPECT_EQ(h.view()->getPresentedFrames(), presented + 7);
}

// While a notice scrolls and a square moves, each frame redraws only around them, and what is
// presented is the picture a whole redraw gives, pixel for pixel.
TEST(FrameRest, ASmallChangeRedrawsOnlyItsAreaAndShowsTheWholeFrame)
{
    HeadlessHarness h(drawingAt(kW, kH));
    MovingScreen screen;
    h.runScene(screen.scene);
    h.steps(2);
    Renderer* renderer = h.renderer();
    const long long whole = static_cast<long long>(kW) * kH;
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        const unsigned partly = h.director()->getPartlyDrawnFrames();
        screen.step();
        h.step();
        EXPECT_EQ(h.director()->getPartlyDrawnFrames(), partly + 1);
        EXPECT_LT(renderer->getRedrawnPixels(), whole / 6);
        const DrawPathDifference d = compareImages(renderer->captureImage(), drawnWhole(screen.scene));
        EXPECT_EQ(d.pixels, 0) << "by up to " << d.worst << " at " << d.x << "," << d.y;
    }
}

// After a change the frame cannot place, the next frame is drawn whole.
TEST(FrameRest, TheWholeFrameIsDrawnWhenThePictureMayBeLost)
{
    struct Case {
        const char* what;
        std::function<void(HeadlessHarness&, MovingScreen&)> before;
    };
    const Case cases[] = {
        {"a window event", [](HeadlessHarness& h, MovingScreen&) { h.director()->requestRedraw(); }},
        {"someone else drew on the renderer", [](HeadlessHarness& h, MovingScreen&) { h.renderer()->clear(); }},
        {"a new scene", [](HeadlessHarness& h, MovingScreen&) {
             MovingScreen next;
             h.director()->replaceScene(next.scene);
         }},
        {"a change over most of the frame", [](HeadlessHarness&, MovingScreen& s) {
             s.scene->addChild(LayerColor::create(Color4B(0, 90, 0, 255), kW, kH - 20));
         }},
        {"a new design size", [](HeadlessHarness& h, MovingScreen&) {
             h.view()->setDesignResolutionSize(kW + 40, kH, ResolutionPolicy::SHOW_ALL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessHarness h(drawingAt(kW, kH));
        MovingScreen screen;
        h.runScene(screen.scene);
        h.steps(3);
        screen.step();
        h.step();
        ASSERT_LT(h.renderer()->getRedrawnPixels(), static_cast<long long>(kW) * kH);
        const unsigned partly = h.director()->getPartlyDrawnFrames();
        c.before(h, screen);
        screen.step();
        h.step();
        EXPECT_EQ(h.director()->getPartlyDrawnFrames(), partly);
        EXPECT_EQ(h.renderer()->getRedrawnPixels(),
                  static_cast<long long>(h.renderer()->getDesignWidth()) * h.renderer()->getDesignHeight());
    }
}
