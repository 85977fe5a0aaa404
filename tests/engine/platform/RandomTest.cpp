/*
 * Checks the random helpers in three respects: repeatable sequences after seeding, values within
 * their bounds, and a queue of forced values that is used up before the generator is drawn from
 * again. The seed and the queue are shared by the whole process, so the order of calls matters and
 * a test that pins the seed unpins it at its end. Clamping is observed through the log hook,
 * because an adjusted value is expected to leave one line there.
 */
#include "base/Random.h"
#include "base/ccLog.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Mixes integer, float and unit-range draws with C rand in one vector, so two equal vectors show
// that both generators were restarted and that each kind of draw consumes the same amount every
// time.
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
    // No fixed number is expected here, since std::rand differs between C libraries. Two reseeds
    // giving the same first value is what shows the pinned seed is in use.
    int first = std::rand();
    cocos2d::seedCRand();
    EXPECT_EQ(std::rand(), first);
    cocos2d::unpinRandomSeed();
}

TEST(Random, ValuesStayInTheirRanges)
{
    cocos2d::seedRandom(7);
    // With three possible integers and 2000 draws, missing either end by chance is practically
    // impossible, so a false flag means that the bound is excluded.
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

namespace {

// Collects log lines for as long as it lives. The hook captures this, so the destructor must
// remove it before the vector goes away. There is one hook for the process, so two captures must
// not overlap: ending the inner one would silence the outer.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture()
    {
        cocos2d::setLogHook([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { cocos2d::setLogHook({}); }
};

TEST(Random, ForcedValuesComeInOrderThenTheSeededSequenceResumes)
{
    cocos2d::seedRandom(99);
    // These two draws are the reference for seed 99. The same calls, with the same bounds and in
    // the same order, are repeated after the forced values run out.
    const int seededFirst = cocos2d::random(0, 1000);
    const float seededSecond = cocos2d::random(0.0f, 10.0f);

    cocos2d::seedRandom(99);
    // The fractions are exact in binary, so they survive the conversion from double to float and
    // can be compared with EXPECT_EQ. The single value 3 joins the end of the queue, making five
    // plus one, or 6.
    cocos2d::forceRandomValues({1, 2.5, 0.25, -0.5, 7.75});
    cocos2d::forceRandomValue(3);
    EXPECT_EQ(cocos2d::forcedRandomValuesLeft(), 6u);
    EXPECT_EQ(cocos2d::random(0, 2), 1);
    EXPECT_EQ(cocos2d::random(0.0f, 10.0f), 2.5f);
    EXPECT_EQ(cocos2d::rand_0_1(), 0.25f);
    EXPECT_EQ(cocos2d::rand_minus1_1(), -0.5f);
    EXPECT_EQ(cocos2d::random(0.0, 10.0), 7.75);
    EXPECT_EQ(cocos2d::random(5, 0), 3); // bounds in either order, as for a drawn value
    EXPECT_EQ(cocos2d::forcedRandomValuesLeft(), 0u);
    // The forced draws took nothing from the generator.
    EXPECT_EQ(cocos2d::random(0, 1000), seededFirst);
    EXPECT_EQ(cocos2d::random(0.0f, 10.0f), seededSecond);

    // Two values are left unread on purpose: if clearing failed, the next draw would be 4 rather
    // than the first seeded value.
    cocos2d::forceRandomValues({4, 4});
    cocos2d::clearForcedRandomValues();
    EXPECT_EQ(cocos2d::forcedRandomValuesLeft(), 0u);
    cocos2d::seedRandom(99);
    EXPECT_EQ(cocos2d::random(0, 1000), seededFirst);
    cocos2d::unpinRandomSeed();
}

TEST(Random, ForcedValuesOutsideTheRangeAreClampedWithALogLine)
{
    struct Case {
        double forced;
        bool integer;
        double min, max;
        double expected;
    };
    // The float range excludes its maximum, so a forced 10 in [0, 10) must come back as the
    // largest float below 10, not as 10 itself.
    const float belowTen = std::nextafter(10.0f, 0.0f);
    const Case cases[] = {
        {9, true, 0, 5, 5},
        {-3, true, 0, 5, 0},
        {std::nan(""), true, 2, 5, 2},
        {1e300, true, 0, 5, 5},
        {10, false, 0, 10, belowTen}, // max lies outside [min, max)
        {1e300, false, 0, 10, belowTen},
        {-1, false, 0, 10, 0},
        {std::nan(""), false, 1, 10, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one line per clamped value independent of
        // earlier cases.
        LogCapture log;
        cocos2d::forceRandomValue(c.forced);
        double got = c.integer ? cocos2d::random(static_cast<int>(c.min), static_cast<int>(c.max))
                               : cocos2d::random(static_cast<float>(c.min), static_cast<float>(c.max));
        EXPECT_EQ(got, c.expected) << c.forced;
        ASSERT_EQ(log.lines.size(), 1u) << c.forced;
        EXPECT_NE(log.lines[0].find("outside"), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    cocos2d::forceRandomValues({0, 4.6, 0.0, 1.0});
    EXPECT_EQ(cocos2d::random(0, 5), 0);
    EXPECT_EQ(cocos2d::random(0, 5), 5); // rounded to the nearest integer
    EXPECT_EQ(cocos2d::rand_0_1(), 0.0f);
    EXPECT_LT(cocos2d::rand_0_1(), 1.0f);
    EXPECT_EQ(log.lines.size(), 1u); // only the 1.0 was out of [0, 1)
}

} // namespace
