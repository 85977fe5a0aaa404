#include "2d/Animation.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace cocos2d;

namespace {

std::string frameName(const char* side, int i)
{
    char name[80];
    std::snprintf(name, sizeof name, "Jinhua/jinhua_%s_shandian_%02d.png", side, i);
    return name;
}

Color4B texel(SpriteFrame* frame, int x, int y)
{
    Color4B c;
    EXPECT_TRUE(frame->getTexture()->readPixel(x, y, &c));
    return c;
}

// An animation made only of missing files plays as with art: as many frames, the same length,
// the end callback on time; each frame is numbered, all share one colour.
TEST(MissingFrameAnimation, MissingFilesGiveNumberedFramesOfOneColourAndTheFullDuration)
{
    HeadlessHarness::Options options;
    options.draw = true;
    HeadlessHarness harness(options);
    std::vector<std::string> logged;
    setLogHook([&logged](const std::string& line) { logged.push_back(line); });

    Animation* lightning = Animation::create();
    for (int i = 1; i <= 11; ++i)
        lightning->addSpriteFrameWithFile(frameName("left", i));
    lightning->addSpriteFrameWithFile(frameName("left", 1)); // a file named twice is logged once
    lightning->setDelayPerUnit(0.17f);
    ASSERT_EQ(lightning->getFrames().size(), 12);
    EXPECT_NEAR(lightning->getDuration(), 12 * 0.17f, 1e-4f);
    size_t missingLines = 0;
    for (const std::string& line : logged)
        missingLines += line.find("shandian") != std::string::npos;
    EXPECT_EQ(missingLines, 11u);
    setLogHook({});

    SpriteFrame* first = lightning->getFrames().at(0)->getSpriteFrame();
    SpriteFrame* second = lightning->getFrames().at(1)->getSpriteFrame();
    EXPECT_EQ(first->getOriginalSize(), Size(64, 64));
    EXPECT_NE(first->getTexture(), second->getTexture());
    EXPECT_EQ(texel(first, 5, 5), texel(second, 5, 5)); // one colour for the animation
    // The numbers differ: some texel of the middle differs between frame 1 and frame 2.
    bool differs = false;
    for (int y = 16; y < 48 && !differs; ++y)
        for (int x = 16; x < 48 && !differs; ++x)
            differs = texel(first, x, y) != texel(second, x, y);
    EXPECT_TRUE(differs);
    // Another animation gets another colour.
    Animation* other = Animation::create();
    other->addSpriteFrameWithFile(frameName("right", 1));
    EXPECT_NE(texel(other->getFrames().at(0)->getSpriteFrame(), 5, 5), texel(first, 5, 5));

    Scene* scene = Scene::create();
    harness.runScene(scene);
    Sprite* sprite = Sprite::create();
    sprite->setPosition(Vec2(568, 320));
    scene->addChild(sprite);
    bool ended = false;
    double endedAt = -1;
    sprite->runAction(Sequence::create(Animate::create(lightning), CallFunc::create([&] {
                                           ended = true;
                                           endedAt = harness.now();
                                       }),
                                       Hide::create(), nullptr));
    harness.advance(0.5f);
    EXPECT_FALSE(ended);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    const std::string file = "/tmp/missing_frames_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(harness.saveFrame(file));
    Color4B middle;
    ASSERT_TRUE(harness.renderer()->readPixel(540, 300, &middle));
    EXPECT_NE(middle, Color4B(0, 0, 0, 255)); // the placeholder frame is on screen
    harness.advance(2.0f);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(endedAt, 12 * 0.17, 2.0 / 60.0);
    EXPECT_FALSE(sprite->isVisible());
    std::remove(file.c_str());
}

// After a real frame, the stand-ins take its size.
TEST(MissingFrameAnimation, StandInsTakeTheSizeOfTheFirstRealFrame)
{
    HeadlessHarness harness;
    const std::string real = "/tmp/real_frame_" + std::to_string(getpid()) + ".png";
    std::vector<unsigned char> pixels(30 * 20 * 4, 200);
    Image image;
    ASSERT_TRUE(image.initWithRGBA(pixels.data(), 30, 20));
    ASSERT_TRUE(image.saveToFile(real));
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile(real);
    animation->addSpriteFrameWithFile("Fish/missing_swim_02.png");
    ASSERT_EQ(animation->getFrames().size(), 2);
    EXPECT_EQ(animation->getFrames().at(1)->getSpriteFrame()->getOriginalSize(), Size(30, 20));
    std::remove(real.c_str());
}

} // namespace

namespace {

// A sprite that already has a size keeps it through an animation of stand-ins, whether they are
// placeholders looked up by frame name or numbered frames for missing files: its content size
// and the box drawn on screen stay 180 x 260 while it plays and after it is restored.
TEST(MissingFrameAnimation, StandInsKeepTheSizeTheSpriteAlreadyHas)
{
    struct Case {
        const char* what;
        bool numbered;
    };
    for (const Case& c : {Case{"placeholder frames", false}, Case{"numbered frames", true}}) {
        SCOPED_TRACE(c.what);
        HeadlessHarness::Options options;
        options.draw = true;
        HeadlessHarness harness(options);
        Scene* scene = Scene::create();
        harness.runScene(scene);
        Sprite* sprite = Sprite::create("Benz/missing_panel_frame.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setContentSize(Size(180, 260)); // as its layout gives it
        sprite->setPosition(Vec2(568, 320));
        scene->addChild(sprite);

        Animation* animation = Animation::create();
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Benz/missing_panel_glow_" + std::to_string(i) + ".png";
            if (c.numbered)
                animation->addSpriteFrameWithFile(name);
            else
                animation->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name));
        }
        ASSERT_EQ(animation->getFrames().size(), 3);
        EXPECT_EQ(animation->getFrames().at(0)->getSpriteFrame()->getOriginalSize(), Size(64, 64));
        animation->setDelayPerUnit(0.5f / 3);
        animation->setRestoreOriginalFrame(true);
        animation->setLoops(2);
        sprite->runAction(Animate::create(animation));

        for (float step : {0.05f, 0.2f, 0.2f, 0.3f}) {
            harness.advance(step);
            EXPECT_EQ(sprite->getContentSize(), Size(180, 260));
            EXPECT_EQ(sprite->getBoundingBox().size, Size(180, 260));
            // Drawn over the whole box, not as a 64 x 64 square in its middle.
            for (Vec2 inside : {Vec2(568 - 85, 320 - 125), Vec2(568 + 85, 320 + 125), Vec2(568 - 85, 320 + 125)}) {
                Color4B pixel;
                ASSERT_TRUE(harness.renderer()->readPixel(static_cast<int>(inside.x), static_cast<int>(inside.y), &pixel));
                EXPECT_NE(pixel, Color4B(0, 0, 0, 255)) << inside.x << "," << inside.y;
            }
            Color4B outside;
            ASSERT_TRUE(harness.renderer()->readPixel(568 - 95, 320, &outside));
            EXPECT_EQ(outside, Color4B(0, 0, 0, 255));
        }
        harness.advance(1.0f);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
        EXPECT_EQ(sprite->getContentSize(), Size(180, 260));
    }
}

} // namespace
