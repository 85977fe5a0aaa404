/*
 * Plays a three-frame animation on a sprite and checks which frames appear, in what order, and
 * what is left showing afterwards. Each parameterized case steps the action manager by hand,
 * samples the sprite after every step and compares the collected list with the expected one. Two
 * further tests cover an animation without frames and the lookup of animations by name.
 */
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "ActionTestSupport.h"
#include "actions/ActionAnimate.h"
#include "renderer/Texture2D.h"
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace actiontest {
namespace {

struct AnimateCase {
    std::string name;
    bool restore;
    unsigned int loops;
    int frames;           // of 0.1 s, after which the node's actions are stopped
    std::vector<int> shown; // frame indices in the order shown; -1 = the sprite's own frame
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnimateCase for failures to print the case name.
void PrintTo(const AnimateCase& c, std::ostream* os) { *os << c.name; }

class AnimateTest : public ActionTest, public ::testing::WithParamInterface<AnimateCase> {
protected:
    void SetUp() override
    {
        const std::vector<unsigned char> white(4 * 4 * 4, 255);
        // Starts with a reference owned by the fixture, which TearDown gives back.
        _texture = new Texture2D();
        ASSERT_TRUE(_texture->initWithData(white.data(), static_cast<ssize_t>(white.size()),
                                           Texture2D::PixelFormat::RGBA8888, 4, 4));
        for (int i = 0; i < 4; ++i)
            _frames.pushBack(SpriteFrame::createWithTexture(_texture, Rect(static_cast<float>(i), 0.0f, 1.0f, 1.0f)));
    }
    void TearDown() override
    {
        _frames.clear();
        _texture->release();
        ActionTest::TearDown();
    }
    // Index of the sprite's frame among the animation's frames, -1 for the original one.
    int shownBy(Sprite* sprite) const { return static_cast<int>(_frames.getIndex(sprite->getSpriteFrame())) - 1; }

    Texture2D* _texture = nullptr;
    Vector<SpriteFrame*> _frames; // [0] is the sprite's own frame, then the three animation frames
};

TEST_P(AnimateTest, ShowsFramesInOrder)
{
    const AnimateCase& c = GetParam();
    auto* sprite = keep(Sprite::create());
    sprite->setSpriteFrame(_frames.at(0));
    Animation* animation = Animation::create();
    for (int i = 1; i <= 3; ++i)
        animation->addSpriteFrame(_frames.at(i));
    animation->setDelayPerUnit(0.25f);
    animation->setRestoreOriginalFrame(c.restore);
    animation->setLoops(c.loops);
    run(Animate::create(animation), sprite);

    std::vector<int> shown;
    // Records only changes, so a frame shown for several steps counts once. Steps of 0.1 s are
    // shorter than the 0.25 s a frame lasts, so none is skipped between samples.
    auto sample = [&] {
        const int now = shownBy(sprite);
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
    };
    for (int i = 0; i < c.frames; ++i) {
        frames(1, 0.1f);
        sample();
    }
    sprite->stopAllActions();
    // Stopping can itself put the original frame back, which only a sample taken after it can see.
    sample();
    EXPECT_EQ(shown, c.shown);
}

// One round lasts 3 * 0.25 = 0.75 s, and the first step only takes the start state. Fifteen steps
// thus reach 1.4 s, 0.65 s into the second round, where index 2 shows; five reach 0.4 s, where
// index 1 shows.
INSTANTIATE_TEST_SUITE_P(
    Actions, AnimateTest,
    ::testing::Values(AnimateCase{"RestoresAtTheEnd", true, 1, 12, {0, 1, 2, -1}},
                      AnimateCase{"KeepsTheLastFrame", false, 1, 12, {0, 1, 2}},
                      AnimateCase{"Loops", true, 2, 20, {0, 1, 2, 0, 1, 2, -1}},
                      AnimateCase{"ForEverUntilStopped", true, UINT_MAX, 15, {0, 1, 2, 0, 1, 2, -1}},
                      AnimateCase{"StoppedWithoutRestore", false, UINT_MAX, 5, {0, 1}}),
    [](const ::testing::TestParamInfo<AnimateCase>& info) { return info.param.name; });

TEST_F(ActionTest, AnimationSkipsNullFrames)
{
    Animation* animation = Animation::create();
    animation->addSpriteFrame(nullptr);
    EXPECT_TRUE(animation->getFrames().empty());
    auto* sprite = keep(Sprite::create());
    SpriteFrame* before = sprite->getSpriteFrame();
    run(Animate::create(animation), sprite);
    run(Animate::create(animation), node()); // not a sprite
    frames(2, 0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), before);
}

TEST_F(ActionTest, AnimationCacheKeepsAnimationsByName)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = Animation::create();
    cache->addAnimation(animation, "fly");
    // Empties the autorelease pool, so the lookup below finds the animation only because the cache
    // holds its own reference.
    drain();
    EXPECT_EQ(cache->getAnimation("fly"), animation);
    EXPECT_EQ(cache->getAnimation("swim"), nullptr);
    cache->removeAnimation("fly");
    EXPECT_EQ(cache->getAnimation("fly"), nullptr);
}

} // namespace
} // namespace actiontest
