#include "base/PointerMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

using namespace cocos2d;

// Random insertions, look-ups and erasures over a small set of addresses (so runs of colliding
// entries form, wrap around the table's end and are cut in the middle) always agree with a
// reference map, through several growths.
TEST(PointerMap, AgreesWithAReferenceMapThroughCollisionsGrowthAndErasure)
{
    std::vector<char> objects(3000);
    std::mt19937 random(27);
    PointerMap<int> map;
    std::unordered_map<const void*, int> reference;
    for (int step = 0; step < 60000; ++step) {
        // The key space widens over time, so the table grows while entries come and go.
        size_t span = 50 + static_cast<size_t>(step) / 25;
        const void* key = &objects[random() % std::min(span, objects.size())];
        switch (random() % 3) {
        case 0: {
            bool made = false;
            map.get(key, &made) = step;
            EXPECT_EQ(made, reference.count(key) == 0);
            reference[key] = step;
            break;
        }
        case 1:
            EXPECT_EQ(map.erase(key), reference.erase(key) == 1);
            break;
        default: {
            const int* found = map.find(key);
            auto expected = reference.find(key);
            ASSERT_EQ(found != nullptr, expected != reference.end());
            if (found) {
                EXPECT_EQ(*found, expected->second);
            }
        }
        }
        ASSERT_EQ(map.size(), reference.size());
    }
    for (const auto& [key, value] : reference) {
        const int* found = map.find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, value);
    }
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(&objects[0]), nullptr);
    EXPECT_FALSE(map.erase(&objects[0]));
    EXPECT_EQ(map.find(nullptr), nullptr);
}
