#include "base/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<double> draw()
{
    std::vector<double> v;
    for (int i = 0; i < 20; ++i) {
        v.push_back(cocos2d::random(0, 4));
        v.push_back(cocos2d::random(-90.0f, 40.0f));
        v.push_back(cocos2d::rand_0_1());
        v.push_back(std::rand() % 125);
    }
    return v;
}

TEST(Random, SeedingRepeatsBothGenerators)
{
    cocos2d::seedRandom(42);
    std::vector<double> a = draw();
    cocos2d::seedRandom(42);
    EXPECT_EQ(a, draw());
    // A game reseeding C rand at the start of a round gets the pinned seed in a test run.
    cocos2d::seedCRand();
    int first = std::rand();
    cocos2d::seedCRand();
    EXPECT_EQ(std::rand(), first);
    cocos2d::unpinRandomSeed();
}

TEST(Random, ValuesStayInTheirRanges)
{
    cocos2d::seedRandom(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int n = cocos2d::random(12, 14);
        ASSERT_TRUE(n >= 12 && n <= 14) << n;
        sawMin |= n == 12;
        sawMax |= n == 14;
        float f = cocos2d::random(-25.0f, 25.0f);
        ASSERT_TRUE(f >= -25.0f && f < 25.0f) << f;
        float u = cocos2d::rand_0_1();
        ASSERT_TRUE(u >= 0.0f && u < 1.0f) << u;
        float m = cocos2d::rand_minus1_1();
        ASSERT_TRUE(m >= -1.0f && m < 1.0f) << m;
    }
    EXPECT_TRUE(sawMin && sawMax); // both ends are included
    EXPECT_EQ(cocos2d::random(3, 3), 3);
    int swapped = cocos2d::random(5, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 5);
    EXPECT_EQ(cocos2d::random(2.0f, 2.0f), 2.0f);
    cocos2d::unpinRandomSeed();
}

} // namespace
