// Frame animations built from numbered sprite frames with a total duration.
#include "common/GameUI/FrameAnimation.h"

#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "platform/HeadlessHarness.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

// Registers four frames, fx_01.png to fx_04.png, cut from one small texture. As they all look the
// same, the tests tell them apart by pointer.
class FrameAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        // 4 by 4 pixels of four bytes each, all 255: an opaque white image.
        std::vector<unsigned char> pixels(4 * 4 * 4, 255);
        Image image;
        ASSERT_TRUE(image.initWithRGBA(pixels.data(), 4, 4));
        // Created with new, so the test holds a reference of its own, which TearDown releases.
        texture = new Texture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        for (int i = 1; i <= 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "fx_%02d.png", i);
            frames.push_back(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)));
            // The cache keeps the frames alive; the vector holds plain pointers that are good
            // until TearDown destroys the cache.
            SpriteFrameCache::getInstance()->addSpriteFrame(frames.back(), name);
        }
    }
    void TearDown() override
    {
        // The cache with its frames goes first, then the texture they point to, and the harness
        // last, since the texture was made while it was running.
        SpriteFrameCache::destroyInstance();
        texture->release();
        harness.reset();
    }

    std::unique_ptr<HeadlessHarness> harness;
    Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
};

TEST_F(FrameAnimationTest, FramesShareTheTotalDurationAndKeepTheirOrder)
{
    struct Case {
        int first, last;
        bool restore;
        float seconds;
        int loops;
        std::vector<int> frames; // indices into the registered frames 1..4
        float delay;
        // The loop count is unsigned in the engine, so -1 turns into its largest value, ~0u.
        unsigned int engineLoops;
    } cases[] = {
        {1, 4, false, 0.7f, 1, {1, 2, 3, 4}, 0.175f, 1u},
        {2, 2, true, 0.7f, 1, {2}, 0.7f, 1u},             // one frame lasts the whole time
        {1, 2, false, 0.25f, -1, {1, 2}, 0.125f, ~0u},    // -1: the largest count, for ever
        {3, 1, false, 1.0f, 1, {}, 0.0f, 1u},             // last below first: an empty animation
    };
    for (const Case& c : cases) {
        Animation* animation = createFrameAnimation("fx_%02d.png", c.first, c.last, c.restore, c.seconds, c.loops);
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->getFrames().size(), c.frames.size()) << c.first << ".." << c.last;
        // Frame numbers start at 1 and the vector at 0, hence the minus one.
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(animation->getFrames().at(i)->getSpriteFrame(), frames[c.frames[i] - 1]);
        // An empty animation has no frame to share the time among, so its delay and loops are not
        // checked. Otherwise the delay is the total divided by the frames: 0.7 / 4 = 0.175.
        if (!c.frames.empty()) {
            EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), c.delay);
            EXPECT_FLOAT_EQ(animation->getDelayPerUnit() * c.frames.size(), c.seconds);
            EXPECT_EQ(animation->getRestoreOriginalFrame(), c.restore);
            EXPECT_EQ(animation->getLoops(), c.engineLoops);
        }
    }
}

TEST_F(FrameAnimationTest, AFrameMissingFromTheCacheStillTakesItsPlace)
{
    // Number 4 is registered and 5 is not. Both count towards the time, so each lasts 0.5 s and a
    // gap in the art does not shorten the animation.
    Animation* animation = createFrameAnimation("fx_%02d.png", 4, 5, false, 1.0f, 1);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames().at(0)->getSpriteFrame(), frames[3]);
    EXPECT_NE(animation->getFrames().at(1)->getSpriteFrame(), nullptr) << "a placeholder frame";
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.5f);
}

// Frames without art play as one stand-in named after the animation, so a result animation shows
// what it is ("燕子"), not a different file name on every frame.
TEST_F(FrameAnimationTest, MissingFramesShareOneStandInNamedAfterTheAnimation)
{
    // The shared frame's name is the format without its number: "Animal/yanzi%04d.png" gives
    // "Animal/yanzi.png". For "fx_%02d.png" the underscore before the number goes too.
    struct Case {
        const char* format;
        const char* standIn;
    } cases[] = {{"Animal/yanzi%04d.png", "Animal/yanzi.png"}, {"fx_%02d.png", "fx.png"}};
    for (const Case& c : cases) {
        // Numbers 5 to 8 lie beyond the four registered frames, so none of them has art.
        Animation* animation = createFrameAnimation(c.format, 5, 8, false, 1.0f, 1);
        ASSERT_EQ(animation->getFrames().size(), 4u) << c.format;
        SpriteFrame* first = animation->getFrames().at(0)->getSpriteFrame();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getTexture()->getPath(), c.standIn);
        // Compares pointers: all four entries must use the very same frame, not four equal ones.
        for (AnimationFrame* frame : animation->getFrames())
            EXPECT_EQ(frame->getSpriteFrame(), first) << c.format;
    }
    Animation* mixed = createFrameAnimation("fx_%02d.png", 4, 5, false, 1.0f, 1);
    EXPECT_EQ(mixed->getFrames().at(0)->getSpriteFrame(), frames[3]) << "a frame with art keeps it";
}

} // namespace
