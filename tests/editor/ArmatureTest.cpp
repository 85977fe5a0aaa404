/*
 * Checks armature playback against the coins fixture file: frame timing, looping, movement events,
 * sizes and the handling of unknown names. Each test creates an armature by name from data that
 * SetUp has registered, then moves time forward through the harness and reads the animation's
 * state. An armature has to be in the running scene for its time to pass.
 */
#include "EditorFixture.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "editor/Armature.h"

using namespace cocos2d;
using cocostudio::Armature;
using cocostudio::ArmatureDataManager;

namespace {

class ArmatureTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base must run first, since it sets the search path on which the armature file is
        // found.
        EditorTest::SetUp();
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("coins.ExportJson"));
    }

    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }
};

} // namespace

TEST_F(ArmatureTest, PlaysItsFramesWithTheirTimesAndLoops)
{
    Armature* coin = Armature::create("coin1");
    ASSERT_NE(coin, nullptr);
    scene->addChild(coin);
    EXPECT_EQ(coin->getContentSize(), Size(16, 16)); // the first picture's size
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(0.5f, 0.5f));

    coin->getAnimation()->playWithIndex(0, true);
    EXPECT_EQ(coin->getAnimation()->getCurrentMovementID(), "spin");
    EXPECT_EQ(coin->getDisplay()->getSpriteFrame(), frame("editor/red.png"));
    // Two steps of 0.1 pass the first two frames. The 0.3 that follows uses up the last one, about
    // 0.5 in all, and the loop is back at index 0.
    harness->advance(0.1f);
    EXPECT_EQ(coin->getAnimation()->getCurrentFrameIndex(), 1);
    EXPECT_EQ(coin->getDisplay()->getSpriteFrame(), frame("editor/blue.png"));
    harness->advance(0.1f);
    EXPECT_EQ(coin->getAnimation()->getCurrentFrameIndex(), 2);
    harness->advance(0.3f); // the last frame has its own, longer time
    EXPECT_EQ(coin->getAnimation()->getCurrentFrameIndex(), 0);
    EXPECT_TRUE(coin->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PlaysByNameOnceAndKeepsTheDeclaredSize)
{
    Armature* coin = Armature::create("coin1");
    scene->addChild(coin);
    std::vector<int> events;
    coin->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, cocostudio::MovementEventType type, const std::string&) { events.push_back(type); });
    // No loop argument is given, so the movement's own setting decides.
    coin->getAnimation()->play("flash"); // its own setting: once
    harness->advance(0.5f);
    EXPECT_FALSE(coin->getAnimation()->isPlaying());
    EXPECT_TRUE(coin->getAnimation()->isComplete());
    // The picture stays on display after the movement has ended.
    EXPECT_EQ(coin->getDisplay()->getSpriteFrame(), frame("editor/red.png"));
    EXPECT_EQ(events, (std::vector<int>{cocostudio::START, cocostudio::COMPLETE}));

    // Unlike coin1, whose size comes from its first picture, this one takes the size its data
    // declares.
    EXPECT_EQ(Armature::create("coin10")->getContentSize(), Size(40, 30));
}

TEST_F(ArmatureTest, UnknownNamesAndFilesAreLoggedNotFatal)
{
    Armature* none = Armature::create("coin99");
    // An unknown name still yields an armature, an empty one, so callers can play it without
    // checking; it simply never starts.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(logged("no armature named \"coin99\""));
    none->getAnimation()->playWithIndex(0, true);
    none->getAnimation()->play("spin");
    EXPECT_FALSE(none->getAnimation()->isPlaying());
    EXPECT_EQ(none->getContentSize(), Size::ZERO);

    // A missing and a malformed file both return false; only the log tells them apart.
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("missing.ExportJson"));
    EXPECT_TRUE(logged("armature file \"missing.ExportJson\" not found"));
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("broken.csb.json"));
    EXPECT_TRUE(logged("armature file \"broken.csb.json\" is malformed"));
}
