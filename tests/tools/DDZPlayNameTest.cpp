#include "peer/DDZPlayName.h"

#include <gtest/gtest.h>

namespace {

TEST(DDZPlayName, NamesPlaysGivenAsServerIndices)
{
    const struct {
        const char* indices;
        int type;
        int value;
    } cases[] = {
        {"1", 1, 14},            // the ace of the first suit
        {"2,15", 2, 15},         // a pair of twos
        {"53,54", 41, 17},       // rocket
        {"3,16,29,4", 8, 3},     // three threes with a four
        {"5,18,31,44", 39, 5},   // bomb
        {"3,4,5,6,7", 4, 7},     // straight
        {"3,4", 0, 0},           // no play
        {"-1", 0, 0},            // pass
        {"", 0, 0},
        {"55", 0, 0},
        {"0,1", 0, 0},
        {"1,x", 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.indices);
        const qixpeer::DDZPlayName name = qixpeer::nameDDZPlay(row.indices);
        EXPECT_EQ(name.type, row.type);
        EXPECT_EQ(name.value, row.value);
    }
}

} // namespace
