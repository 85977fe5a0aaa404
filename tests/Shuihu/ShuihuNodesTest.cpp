// The reel cell and the bonus ring's step plan, headless with stepped time.
#include "Shuihu/MaliLayer.h"
#include "Shuihu/RollNode.h"
#include "Shuihu/ShuihuTables.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cocos2d;

namespace {

// Drives single reel cells in a running scene by stepping a simulated clock, and checks roll
// timing, the wrap of their two pictures, how they settle and what their animations leave behind.
// The fixture builds the harness and scene, cell() adds reels to that scene, and frameName() turns
// a picture into a name to compare with the icon tables. Cells move either through startRoll() and
// stepped frames or by direct calls to scroll(). The last test needs no scene: it checks the
// arithmetic that plans the bonus ring's steps and waits.
class RollNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        scene = Scene::create();
        harness->runScene(scene);
        // The scene has to be running before cells join it, since cocos2d runs scheduled updates
        // only for nodes in a running scene.
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        // The frame cache is a singleton that would carry its frames into the next test.
        SpriteFrameCache::destroyInstance();
    }
    RollNode* cell(int row, int column, int icon)
    {
        RollNode* node = RollNode::create();
        node->setup(row, column, icon);
        // The scene's reference keeps the node alive, so tests can hold the plain pointer.
        scene->addChild(node);
        return node;
    }
    static std::string frameName(Sprite* sprite)
    {
        return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    }

    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(RollNodeTest, RollTimesAndTheStopEventOfTheLastCellOnly)
{
    int events = 0;
    double eventTime = 0;
    auto* listener = EventListenerCustom::create(RollNode::kStopEvent, [&](EventCustom*) {
        ++events;
        eventTime = harness->now();
    });
    // cocos2d reserves priority 0 for scene-graph listeners, so a fixed one needs another value.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    RollNode* first = cell(0, 0, 3);
    RollNode* last = cell(2, 4, 7);
    RollNode* inner = cell(3, 8, 1); // a bonus-ring reel: row + column 11
    // The times fit 1.5 s plus 0.15 s per unit of row + column: cell (2, 4) gives 1.5 + 6 * 0.15 =
    // 2.4.
    EXPECT_FLOAT_EQ(first->getRollTime(), 1.5f);
    EXPECT_FLOAT_EQ(last->getRollTime(), 2.4f);
    EXPECT_FLOAT_EQ(inner->getRollTime(), 3.15f);
    EXPECT_EQ(frameName(first->getPictureA()), shuihu::SHUIHU_ICON_RESOURCES[3].bright);

    const double start = harness->now();
    first->startRoll(4);
    last->startRoll(8);
    inner->startRoll(2);
    double firstStopped = 0, lastStopped = 0;
    // Four seconds outlast the longest roll, 3.15 s, so the single event counted below also shows
    // that the inner reel's stop sent none. A stop time of 0 means not yet recorded.
    while (harness->now() - start < 4.0) {
        harness->step();
        if (!first->isRolling() && firstStopped == 0)
            firstStopped = harness->now() - start;
        if (!last->isRolling() && lastStopped == 0)
            lastStopped = harness->now() - start;
    }
    // Stops at the first 0.1-s update past the roll time.
    EXPECT_GT(firstStopped, 1.5);
    EXPECT_LT(firstStopped, 1.65);
    EXPECT_GT(lastStopped, 2.4);
    EXPECT_LT(lastStopped, 2.55);
    EXPECT_FALSE(inner->isRolling());
    EXPECT_EQ(events, 1);
    EXPECT_NEAR(eventTime - start - lastStopped, 0.2, 0.05);
    // Settled: the front picture shows the icon at y 0.
    EXPECT_EQ(first->frontSprite()->getPositionY(), 0);
    EXPECT_EQ(frameName(first->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[4].bright);
    first->showGray();
    EXPECT_EQ(frameName(first->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[4].gray);
    first->showBright();
    EXPECT_EQ(frameName(first->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[4].bright);
    // The lambda refers to this test's locals, so the listener must go before they do.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(RollNodeTest, ScrollingWrapsThePicturesAndCyclesTheStrip)
{
    RollNode* node = cell(0, 0, 0);
    std::vector<int> indices;
    for (int i = 0; i < 20; ++i) {
        node->scroll(0.1f);
        // Only changes are kept, so twenty calls give eleven entries: index 0 after the first
        // call, then one more at every second call, with 8 followed by 0.
        if (indices.empty() || indices.back() != node->getStripIndex())
            indices.push_back(node->getStripIndex());
        EXPECT_GE(node->getPictureA()->getPositionY(), -132);
        EXPECT_LE(node->getPictureA()->getPositionY(), 132);
    }
    // Each picture wraps every second step: the strip index moves every 0.2 s of scrolling.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
    EXPECT_EQ(frameName(node->getPictureB()), shuihu::SHUIHU_ROLL_STRIP[1]);
}

TEST_F(RollNodeTest, StoppingWhilePictureABelowTheWindowSettlesPictureB)
{
    RollNode* node = cell(1, 1, 2);
    node->startRoll(6);
    // The positions set by hand are 132 apart, 82 - (-50), and settling keeps that distance with B
    // at 0 and A at -132.
    node->getPictureA()->setPositionY(-50);
    node->getPictureB()->setPositionY(82);
    node->stopRoll();
    harness->advance(0.1f);
    EXPECT_EQ(node->getPictureB()->getPositionY(), 0);
    EXPECT_EQ(node->getPictureA()->getPositionY(), -132);
    EXPECT_EQ(frameName(node->getPictureB()), shuihu::SHUIHU_ICON_RESOURCES[6].bright);
    EXPECT_EQ(node->frontSprite(), node->getPictureB());
}

TEST_F(RollNodeTest, AnimationsPutTheBrightPictureBack)
{
    RollNode* node = cell(0, 0, 0);
    node->playTypeThenAct();
    harness->advance(0.5f);
    node->resetImage();
    EXPECT_EQ(frameName(node->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[0].bright);
    node->playAct();
    harness->advance(0.1f);
    // Shows that the animation really swapped the picture; without this the reset check below
    // could pass with nothing to undo.
    EXPECT_NE(frameName(node->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[0].bright);
    node->resetImage();
    EXPECT_EQ(frameName(node->frontSprite()), shuihu::SHUIHU_ICON_RESOURCES[0].bright);
    // An icon outside the tables is read as the wild icon.
    node->setup(0, 0, 42);
    EXPECT_EQ(node->getIcon(), 0);
}

TEST(MaliStepPlanTest, StepCountsAndWaitLists)
{
    struct Case {
        int current, target;
        int steps[3]; // two, three and four laps
    } cases[] = {{0, 0, {48, 72, 96}}, {20, 3, {31, 55, 79}}, {3, 3, {48, 72, 96}}, {23, 0, {25, 49, 73}}};
    for (const Case& c : cases)
        for (int laps = 2; laps <= 4; ++laps) {
            // The expected counts are laps * 24 + target - current, so a target behind the start
            // shortens the way: two laps from 20 to 3 take 48 + 3 - 20 = 31 steps.
            const int steps = shuihu::maliStepCount(laps, c.current, c.target);
            EXPECT_EQ(steps, c.steps[laps - 2]);
            const std::vector<int> waits = shuihu::maliWaitList(steps);
            // Fatal on a mismatch, because the indexing below relies on this length.
            ASSERT_EQ(static_cast<int>(waits.size()), steps);
            EXPECT_EQ(waits.front(), 50);
            EXPECT_EQ(waits[3], 15);
            EXPECT_EQ(waits[4], 2);
            // The slow start is mirrored at the end: the fourth wait from either side is 15.
            EXPECT_EQ(waits[waits.size() - 4], 15);
            EXPECT_EQ(waits.back(), 50);
            EXPECT_EQ((c.current + steps) % 24, c.target);
        }
    // A wait list never has a negative length.
    EXPECT_EQ(shuihu::maliWaitList(3).size(), 8u);
}
