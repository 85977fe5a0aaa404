// The fishing game's pure rules: the angle rule, the weighted kinds, the robot draw, the coin
// rules, the kinds' frame and sound tables and the screen mode's sizes.
#include "FISH/FISHEffects.h"
#include "FISH/FISHGameScene.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"

#include "base/Random.h"

#include <gtest/gtest.h>

using cocos2d::Vec2;

namespace {

// Checks the fishing rules that can be called without a window or scene: static functions of the
// game scene and coin classes, and the free functions for headings, fish kinds and bodies. Most
// tests run a table of inputs and expected results through one function. Rules that draw a random
// number get it forced just before each call, so both sides of a boundary can be hit exactly; the
// fixture clears such values before and after every test.
class FISHRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::seedRandom(7);
        cocos2d::clearForcedRandomValues();
    }
    void TearDown() override { cocos2d::clearForcedRandomValues(); }
};

TEST_F(FISHRulesTest, TheAngleRuleAndItsSpecialCases)
{
    // Headings run clockwise from straight up. Directions along an axis come out within 0 to 360,
    // but the slanted one down to the left is -135 and not 225, so callers cannot count on a
    // positive result.
    struct Case {
        Vec2 to;
        float heading;
    } cases[] = {{{-5, 0}, 270}, {{5, 0}, 90}, {{0, 0}, 0}, {{0, 5}, 0}, {{0, -5}, 180}, {{5, 5}, 45}, {{-5, -5}, -135}};
    for (const Case& c : cases)
        EXPECT_NEAR(fishing::headingBetween(Vec2(0, 0), c.to), c.heading, 1e-3) << c.to.x << "," << c.to.y;
    EXPECT_EQ(FISHGameScene::angleTo(Vec2(10, 10), Vec2(10, 4)), 180.0f);
}

TEST_F(FISHRulesTest, RandomFishKindAtTheBoundaryDraws)
{
    EXPECT_EQ(fishing::totalFishWeight(), 1382);
    // Draws run through the kinds' weights in order: kind 1 takes 0 to 299, kind 18 the 20 draws
    // from 1327 and kind 19 the 35 from 1347. A draw equal to the total of 1382 is past them all
    // and falls back to kind 1.
    struct Case {
        int draw;
        int kind;
    } cases[] = {{0, 1}, {299, 1}, {300, 2}, {1326, 17}, {1327, 18}, {1346, 18}, {1347, 19}, {1381, 19}, {1382, 1}};
    for (const Case& c : cases) {
        cocos2d::forceRandomValue(c.draw);
        EXPECT_EQ(fishing::randomFishKind(), c.kind) << "draw " << c.draw;
    }
}

TEST_F(FISHRulesTest, RobotCatchChances)
{
    struct Case {
        int kind;
        int chance; // draws below it catch
    } cases[] = {{1, 5000}, {17, 142}, {6, 1666}, {0, 0}};
    for (const Case& c : cases) {
        // A chance of 0 has no draw below it, so only the failing side is tried for kind 0.
        if (c.chance > 0) {
            cocos2d::forceRandomValue(c.chance - 1);
            EXPECT_TRUE(fishing::robotCatch(c.kind)) << c.kind;
        }
        cocos2d::forceRandomValue(c.chance);
        EXPECT_FALSE(fishing::robotCatch(c.kind)) << c.kind;
    }
}

TEST_F(FISHRulesTest, CoinsOfACatchAndTheShotCount)
{
    EXPECT_EQ(FISHGameScene::coinsForWin(7.5f, 2.0f), 4) << "3.75 rounds to 4";
    EXPECT_EQ(FISHGameScene::coinsForWin(2.5f, 1.0f), 3) << "half away from zero";
    EXPECT_EQ(FISHGameScene::coinsForWin(5.0f, 0.0f), 0) << "a cost of 0 never divides";
    EXPECT_EQ(FISHGameScene::coinsForWin(5.0f, -1.0f), 0);
    // The quotient is far beyond the range of an int, and converting such a value directly would
    // be undefined in C++, so the limit has to apply before the conversion.
    EXPECT_EQ(FISHGameScene::coinsForWin(1e30f, 1e-30f), 2147483647) << "saturates";
    // Half a shot's worth counts as none here, while coinsForWin rounds a half away from zero.
    EXPECT_EQ(FISHGameScene::shotCountText(0.5f, 1.0f), "0");
    EXPECT_EQ(FISHGameScene::shotCountText(10.5f, 0.5f), "21");
    EXPECT_EQ(FISHGameScene::shotCountText(10.0f, 0.0f), "0");
}

TEST_F(FISHRulesTest, CoinSplitAndOffsets)
{
    // Ten is the largest coin, so 210 becomes 21 tens and no units.
    struct Case {
        int count, units, tens;
    } cases[] = {{23, 3, 2}, {10, 0, 1}, {0, 0, 0}, {210, 0, 21}};
    for (const Case& c : cases) {
        FISHCoin::CoinSplit split = FISHCoin::splitCount(c.count);
        EXPECT_EQ(split.units, c.units) << c.count;
        EXPECT_EQ(split.tens, c.tens) << c.count;
    }
    // Five coins of width 20: the row is centred on the fish, the first on the right.
    EXPECT_FLOAT_EQ(FISHCoin::coinOffset(0, 5, 20), 46.0f);
    // Neighbouring coins are 23 units apart, 3 more than their width: the middle one of five sits
    // at 0 and the outer ones at 2 * 23 = 46 on either side.
    EXPECT_FLOAT_EQ(FISHCoin::coinOffset(2, 5, 20), 0.0f);
    EXPECT_FLOAT_EQ(FISHCoin::coinOffset(4, 5, 20), -46.0f);
}

TEST_F(FISHRulesTest, DeathFramesAndSoundsByKind)
{
    std::vector<std::string> six = fishing::deathFrameNames(6);
    ASSERT_EQ(six.size(), 9u) << "three runs of three";
    EXPECT_EQ(six[0], "images/FISH_6_10.png");
    EXPECT_EQ(six[2], "images/FISH_6_12.png");
    // Index 3 opens the second run, so it repeats the first frame.
    EXPECT_EQ(six[3], "images/FISH_6_10.png");
    std::vector<std::string> eight = fishing::deathFrameNames(8);
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_EQ(eight.front(), "images/FISH_8_40.png");
    EXPECT_EQ(eight.back(), "images/FISH_8_47.png");
    EXPECT_TRUE(fishing::deathFrameNames(0).empty()) << "kind 0 has no run to repeat";
    EXPECT_TRUE(fishing::deathFrameNames(18).empty());
    // Swimming ends at frame 39 and dying starts at 40, so the two runs must not overlap. Swim
    // names also lack the images/ folder that death names carry.
    EXPECT_EQ(fishing::swimFrameNames(8).back(), "FISH_8_39.png");

    EXPECT_TRUE(fishing::deathSounds(14).empty());
    EXPECT_TRUE(fishing::deathSounds(15).empty());
    EXPECT_EQ(fishing::deathSounds(9), (std::vector<std::string>{"Sound/fishing/Effect/FishDying09.mp3",
                                                                  "Sound/fishing/Effect/FISHHitFish09.mp3"}));
    EXPECT_EQ(fishing::deathSounds(3), (std::vector<std::string>{"Sound/fishing/Effect/FishDying03.mp3"}));
    EXPECT_EQ(fishing::deathSounds(17), (std::vector<std::string>{"Sound/fishing/Effect/FISHHitFish17.mp3"}));
}

TEST_F(FISHRulesTest, BodyFormsAndPlaceholderSizes)
{
    // Together the three lists name each kind from 0 to 17 once, so changing a kind's form means
    // moving it between them.
    for (int kind : {0, 1, 2, 3, 7, 8, 9})
        EXPECT_EQ(fishing::bodyForm(kind), fishing::BodyForm::Box) << kind;
    for (int kind : {4, 5, 6, 10, 11})
        EXPECT_EQ(fishing::bodyForm(kind), fishing::BodyForm::Polygon) << kind;
    for (int kind = 12; kind <= 17; ++kind)
        EXPECT_EQ(fishing::bodyForm(kind), fishing::BodyForm::Compound) << kind;
    EXPECT_EQ(fishing::bodyPolygons(15), fishing::bodyPolygons(16));
    EXPECT_EQ(fishing::bodyPolygons(15).size(), 2u);
    // Kind 4 reaches from -13.5 to 14.5 and from -8 to 8: the picture spans exactly that, with the
    // body's origin at its anchor.
    cocos2d::Size four = fishing::placeholderSize(4);
    EXPECT_FLOAT_EQ(four.width, 28.0f);
    EXPECT_FLOAT_EQ(four.height, 16.0f);
    // The body's origin lies 13.5 units from the left edge of a picture 28 wide, so the anchor is
    // about 0.482 and not the middle.
    EXPECT_FLOAT_EQ(fishing::placeholderAnchor(4).x, 13.5f / 28.0f);
    EXPECT_FLOAT_EQ(fishing::placeholderAnchor(4).y, 0.5f);
    EXPECT_EQ(fishing::placeholderAnchor(8), cocos2d::Vec2(0.5f, 0.5f)) << "a box kind is centred";
}

TEST_F(FISHRulesTest, ScreenModeSizes)
{
    // The frame is divided by the larger of width / 800 and height / 450, so the design size fits
    // within 800 x 450 and keeps the frame's shape. For 1000 x 450 that is 1.25, giving 800 x 360;
    // for 1136 x 640 the height decides with 1.4222, giving 798.75 x 450.
    struct Case {
        cocos2d::Size frame, design;
    } cases[] = {{{1600, 900}, {800, 450}}, {{1920, 1080}, {800, 450}}, {{1000, 450}, {800, 360}}, {{1136, 640}, {798.75f, 450}}};
    for (const Case& c : cases) {
        cocos2d::Size design = FISHGameScene::fishingDesignSize(c.frame);
        EXPECT_NEAR(design.width, c.design.width, 0.01) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(design.height, c.design.height, 0.01) << c.frame.width << "x" << c.frame.height;
    }
}

} // namespace
