/*
 * Runs a scene without a window and reads back what was drawn. With drawing switched on, each step
 * gives a frame whose pixels can be read or saved; with the default options there is no renderer
 * and saving reports failure.
 */
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace cocos2d;

TEST(HeadlessFrame, TheRunningSceneIsDrawnEachFrameAndSavesAsPng)
{
    HeadlessHarness::Options options;
    options.designSize = Size(320, 200);
    // Same as the design size, so scene coordinates are pixels and (10,10) lies in the 100 x 50
    // layer.
    options.frameSize = Size(320, 200);
    options.draw = true;
    HeadlessHarness harness(options);
    ASSERT_NE(harness.renderer(), nullptr);
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    scene->addChild(layer);
    harness.runScene(scene);
    harness.step();

    Color4B c;
    ASSERT_TRUE(harness.renderer()->readPixel(10, 10, &c));
    EXPECT_EQ(c, Color4B(0, 0, 255, 255));
    layer->setColor(Color3B(255, 0, 0));
    harness.step();
    ASSERT_TRUE(harness.renderer()->readPixel(10, 10, &c));
    EXPECT_EQ(c.r, 255); // each frame is drawn afresh

    // The process id keeps tests running side by side from writing the same file.
    const std::string file = "/tmp/headless_frame_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(harness.saveFrame(file));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(file));
    EXPECT_EQ(saved.getWidth(), 320);
    EXPECT_EQ(saved.getHeight(), 200);
    std::remove(file.c_str());
}

TEST(HeadlessFrame, WithoutDrawingNothingIsRendered)
{
    HeadlessHarness harness;
    EXPECT_EQ(harness.renderer(), nullptr);
    EXPECT_FALSE(harness.saveFrame("/tmp/never.png"));
}
