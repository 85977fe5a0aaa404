// A frame that would show what is already on screen is neither drawn nor presented; anything that
// changes the picture (an action, a timer, a new texture, a redraw asked for) draws it again.
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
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
