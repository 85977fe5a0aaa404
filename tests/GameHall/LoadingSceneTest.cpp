// The scene switcher: sheets per target, the climbing percentage and the hand-over.
#include "HallFixture.h"

#include "Benz/BenzGameScene.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/GameSceneTable.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/LoginScene.h"
#include "2d/Label.h"

using namespace cocos2d;

namespace {

class LoadingSceneTest : public HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        // The hall and the login screen ask the web service on entering; give them an address.
        startPeer("");
    }

    // Runs the switcher for `target` and counts the frames until another scene runs; `shown`
    // gets the percentage after every frame.
    int framesUntilHandOver(int target, std::vector<int>* shown = nullptr)
    {
        // run() puts the switcher on screen first, so the first value stored in `shown` is the
        // percentage before any frame has been stepped.
        run(LoadingScene::createScene(target));
        LoadingScene* switcher = runningLayer<LoadingScene>();
        if (!switcher)
            return -1;
        // The test holds its own reference, because the hand-over can drop the switcher while the
        // loop still compares its pointer and reads getShown() after the frame in which it left.
        switcher->retain();
        if (shown)
            shown->push_back(switcher->getShown());
        int frames = 0;
        // The loop ends as soon as another layer runs. The cap of 1000 frames makes a switcher
        // that stays put show up as a return value of 1000 instead of a test that hangs.
        while (runningLayer<LoadingScene>() == switcher && frames < 1000) {
            harness->step();
            ++frames;
            if (shown)
                shown->push_back(switcher->getShown());
        }
        switcher->release();
        return frames;
    }
};

TEST_F(LoadingSceneTest, TargetsListTheirSheets)
{
    struct Case {
        int target;
        size_t sheets;
        const char* first;
    } cases[] = {{0, 3, "DZPokeRes"},   {3, 4, "PublicRes"},   {6, 52, "fishing/tools/bullet/bullet"},
                 {8, 21, "PublicRes"},  {9, 2, "BenzRes"},     {10, 13, "AnimalRes"},
                 {12, 3, "Niuniu2Res"}, {1000, 1, "LoginRes"}};
    for (const Case& c : cases) {
        const SceneTarget* entry = findSceneTarget(c.target);
        ASSERT_NE(entry, nullptr) << c.target;
        EXPECT_EQ(entry->sheets.size(), c.sheets) << c.target;
        EXPECT_EQ(entry->sheets.front(), c.first) << c.target;
    }
    // Index 51 is the last of target 6's 52 sheets and index 12 the last of target 10's 13, so
    // together with the table above both ends of these lists are pinned.
    EXPECT_EQ(findSceneTarget(6)->sheets[51], "PublicRes");
    EXPECT_EQ(findSceneTarget(10)->sheets[12], "suoyoudongwu_feiqingzoushou9");
    for (int target = 1; target <= 14; ++target)
        EXPECT_NE(findSceneTarget(target), nullptr) << target;
    for (int unknown : {-1, 15, 999, 1001})
        EXPECT_EQ(findSceneTarget(unknown), nullptr) << unknown;
}

TEST_F(LoadingSceneTest, PercentageClimbsThenTheHallTakesOver)
{
    std::vector<int> shown;
    const int frames = framesUntilHandOver(0, &shown);
    // Climbing from at most 3 to 100 in steps of at most 3 takes 33 frames or more; the bound asks
    // for a few beyond that.
    EXPECT_GE(frames, 36);
    ASSERT_NE(runningLayer<GameHallScene>(), nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.front(), 3);
    for (size_t i = 1; i < shown.size(); ++i) {
        // Neighbouring values are one frame apart. A step of 0 allows a frame without progress,
        // while a negative step, a step of 2 or a larger jump fails.
        const int step = shown[i] - shown[i - 1];
        EXPECT_TRUE(step == 0 || step == 1 || step == 3) << i << ": " << step;
    }
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(LoadingSceneTest, GamesAndTheLoginScreenAreReached)
{
    framesUntilHandOver(9);
    EXPECT_NE(runningLayer<Benz::BenzGameScene>(), nullptr);
    framesUntilHandOver(1000);
    EXPECT_NE(runningLayer<LoginScene>(), nullptr);
}

TEST_F(LoadingSceneTest, UnknownTargetGoesToTheHallInsteadOfHanging)
{
    // This first run looks at the switcher before a frame passes, when the unknown 99 has already
    // been replaced by target 0; the run below then follows it to the hand-over.
    run(LoadingScene::createScene(99));
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_EQ(runningLayer<LoadingScene>()->getTarget(), 0);
    EXPECT_TRUE(logged("unknown target 99"));
    EXPECT_LT(framesUntilHandOver(99), 1000);
    EXPECT_NE(runningLayer<GameHallScene>(), nullptr);
}

} // namespace
