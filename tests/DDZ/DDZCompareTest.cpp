// Whether one play may be played on another.

#include "DDZCards.h"

#include <gtest/gtest.h>

namespace {

// Each row of the table below names a play, the play lying on the table and whether the first may
// go on the second. One parameterized test turns both texts into cards and asks the game logic. A
// separate plain test covers the free lead, where no play has to be beaten. The two lists of a row
// are built independently, so "3" against "3" compares the very same card byte.
struct CompareCase {
    const char* play;
    const char* target;
    bool beats;
};

class CompareTest : public ::testing::TestWithParam<CompareCase> {};

// The false at the end of the call says this is no free lead, so the target counts. An equal play
// must lose: "3" on "3" and "34567" on itself both give false.
TEST_P(CompareTest, AgainstTablePlay)
{
    const DDZGameLogic logic;
    const Cards play = ddzCards(GetParam().play);
    const Cards target = ddzCards(GetParam().target);
    EXPECT_EQ(GetParam().beats, logic.compareCards(play.data(), static_cast<int>(play.size()), target.data(),
                                                   static_cast<int>(target.size()), nullptr, 0, false));
}

// GoogleTest numbers these cases from 0 in the order listed and shows that number in the test
// name. A row put in the middle therefore renumbers the rows after it.
INSTANTIATE_TEST_SUITE_P(
    Plays, CompareTest,
    ::testing::Values(
        // same kind, by value
        CompareCase{"4", "3", true}, CompareCase{"3", "3", false}, CompareCase{"22", "AA", true},
        CompareCase{"X", "x", true}, CompareCase{"x", "2", true}, CompareCase{"2", "x", false},
        CompareCase{"444", "333", true}, CompareCase{"4443", "3335", true}, CompareCase{"33355", "44466", false},
        // runs must be of one length
        CompareCase{"45678", "34567", true}, CompareCase{"456789", "34567", false},
        CompareCase{"34567", "34567", false}, CompareCase{"445566", "334455", true},
        CompareCase{"444555", "333444", true}, CompareCase{"444555 67", "333444 9T", true},
        CompareCase{"444555666 789", "333444 9T", false}, CompareCase{"44445555", "33334444", true},
        CompareCase{"44445555 6789", "33334444 TJQK", true},
        CompareCase{"44445555 66778899", "33334444 TTJJQQKK", true},
        CompareCase{"333344445555", "44445555", false},
        // four with attachments compare by the four
        CompareCase{"44443", "33335", true}, CompareCase{"444435", "3333KA", true},
        CompareCase{"444433", "3333KK", true}, CompareCase{"44443355", "3333KKAA", true},
        // bombs and the rocket
        CompareCase{"3333", "34567", true}, CompareCase{"3333", "3456789TJQKA", true},
        CompareCase{"3333", "2", true}, CompareCase{"xX", "3333", true}, CompareCase{"xX", "2222", true},
        CompareCase{"4444", "3333", true}, CompareCase{"3333", "4444", false}, CompareCase{"2222", "xX", false},
        CompareCase{"xX", "xX", false}, CompareCase{"34567", "3333", false},
        // different kinds never meet, but for two pairs of equal length
        CompareCase{"44", "3", false}, CompareCase{"34567", "33", false},
        CompareCase{"333444 5566", "333444 5678", false}, CompareCase{"444555 6677", "333444 5678", true},
        CompareCase{"333444 5566", "444555 6789", false}, CompareCase{"444455", "3333 67", true},
        CompareCase{"333355", "4444 67", false}, CompareCase{"333444 5678", "444555 6677", false},
        // an invalid play never goes
        CompareCase{"34", "3", false}, CompareCase{"", "3", false}));

// This test runs in a suite of its own despite the shared name, because the parameterized one is
// registered as Plays/CompareTest.
TEST(CompareTest, FreeLeadTakesAnyValidPlay)
{
    const DDZGameLogic logic;
    const Cards straight = ddzCards("34567");
    const Cards broken = ddzCards("3456");
    // In the table above not even another rocket goes on the rocket. The straight being accepted
    // over it shows that the free lead flag makes the logic ignore the target.
    const Cards rocket = ddzCards("xX");
    EXPECT_TRUE(logic.compareCards(straight.data(), 5, nullptr, 0, nullptr, 0, true));
    EXPECT_TRUE(logic.compareCards(straight.data(), 5, rocket.data(), 2, nullptr, 0, true));
    // A free lead still needs a valid play: 3 4 5 6 is one card short of the five-card run
    // accepted above.
    EXPECT_FALSE(logic.compareCards(broken.data(), 4, nullptr, 0, nullptr, 0, true));
}

} // namespace
