// Sorting with its modes and companion array, and the list helpers.

#include "DDZCards.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// 5 K 5 9 K 5 9 K 7 5 with the suits spelled out, so the order within a value shows.
const Cards kHand = {0x04, 0x0C, 0x14, 0x08, 0x1C, 0x24, 0x18, 0x2C, 0x06, 0x34};

// The expected list spells out each card byte with its suit, so the order of equal ranks is
// checked as well as the order of values.
struct SortCase {
    unsigned char mode;
    bool ascending;
    Cards expected;
};

// The groups mode puts the larger group first whatever its value: four 5s, three Ks, two 9s, one
// 7. Both plain modes go by value alone, so the Ks lead and the 5s come last. Within one value the
// higher suit comes first, as in 0x34, 0x24, 0x14, 0x04.
TEST(SortTest, ModesAndDirection)
{
    const SortCase cases[] = {
        {DDZ_SORT_GROUPS, false, {0x34, 0x24, 0x14, 0x04, 0x2C, 0x1C, 0x0C, 0x18, 0x08, 0x06}},
        {DDZ_SORT_PLAIN, false, {0x2C, 0x1C, 0x0C, 0x18, 0x08, 0x06, 0x34, 0x24, 0x14, 0x04}},
        {DDZ_SORT_PLAIN_TOO, false, {0x2C, 0x1C, 0x0C, 0x18, 0x08, 0x06, 0x34, 0x24, 0x14, 0x04}},
        // Ascending is the plain order reversed, whatever the mode.
        {DDZ_SORT_GROUPS, true, {0x04, 0x14, 0x24, 0x34, 0x06, 0x08, 0x18, 0x0C, 0x1C, 0x2C}},
    };
    for (const SortCase& c : cases) {
        DDZGameLogic logic;
        logic.setSortMode(c.mode);
        // The sort works in place, so every case needs its own copy of the shared hand.
        Cards cards = kHand;
        EXPECT_EQ(1, logic.sortCardList(cards.data(), nullptr, 10, c.ascending));
        EXPECT_EQ(c.expected, cards) << "mode " << int(c.mode) << " ascending " << c.ascending;
    }
}

TEST(SortTest, JokersAndTwosOnTopAndCompanionFollows)
{
    const DDZGameLogic logic;
    Cards cards = {0x02, 0x4E, 0x0D, 0x31, 0x4F, 0x01};
    // Each entry starts as the index of its card, so after the sort it tells where that card came
    // from: 0x4F stood at index 4, so 4 leads.
    Cards companion = {0, 1, 2, 3, 4, 5};
    logic.sortCardList(cards.data(), companion.data(), 6, false);
    EXPECT_EQ((Cards{0x4F, 0x4E, 0x31, 0x01, 0x0D, 0x02}), cards);
    EXPECT_EQ((Cards{4, 1, 3, 5, 2, 0}), companion);
    logic.reverseCardList(cards.data(), companion.data(), 6);
    EXPECT_EQ((Cards{0x02, 0x0D, 0x01, 0x31, 0x4E, 0x4F}), cards);
    EXPECT_EQ((Cards{0, 2, 5, 3, 1, 4}), companion);
}

TEST(SortTest, SortsAtMostFortyFiveCards)
{
    const DDZGameLogic logic;
    unsigned char deck[DDZ_CARD_BUFFER];
    for (int i = 0; i < DDZ_CARD_BUFFER; ++i)
        deck[i] = logic.cardAtIndex(i + 1);   // ascending by value
    // The count of 200 is beyond DDZ_SORT_LIMIT, so only that many cards from the front are
    // sorted. The deck starts in the opposite order, which makes a moved card easy to tell from an
    // untouched one.
    logic.sortCardList(deck, nullptr, 200, false);
    // Cards of one rank end up side by side, so the strict comparison holds only if the value
    // tells suits apart as well. The loop ends with the last pair inside the limit.
    for (int i = 0; i + 1 < DDZ_SORT_LIMIT; ++i)
        EXPECT_GT(logic.getLogicValue(deck[i], true), logic.getLogicValue(deck[i + 1], true));
    EXPECT_EQ(logic.cardAtIndex(DDZ_SORT_LIMIT + 1), deck[DDZ_SORT_LIMIT]);   // the tail is untouched
}

// The result is the number of cards removed if all were found, otherwise 0. A 0 does not mean an
// unchanged list: with 0x4F missing, 0x12 is still taken out and 05 12 07 becomes 05 07 00. Asking
// for more cards than the list holds leaves it as it was. The list keeps its length: survivors
// move up in order and zeros fill the end.
struct RemoveCase {
    const char* name;
    Cards toRemove;
    Cards cards;
    int result;
    Cards after;
};

TEST(ListTest, RemoveCards)
{
    const RemoveCase cases[] = {
        {"all found", {0x12, 0x05}, {0x05, 0x12, 0x07, 0x12}, 2, {0x07, 0x12, 0x00, 0x00}},
        {"one missing", {0x12, 0x4F}, {0x05, 0x12, 0x07}, 0, {0x05, 0x07, 0x00}},
        {"list too short", {0x05, 0x07}, {0x05}, 0, {0x05}},
        {"nothing to remove", {}, {0x05, 0x07}, 0, {0x05, 0x07}},
        {"duplicates each need a card", {0x05, 0x05}, {0x05, 0x07}, 0, {0x07, 0x00}},
    };
    const DDZGameLogic logic;
    for (const RemoveCase& c : cases) {
        Cards cards = c.cards;
        EXPECT_EQ(c.result, logic.removeCards(c.toRemove.data(), static_cast<int>(c.toRemove.size()), cards.data(),
                                              static_cast<int>(cards.size())))
            << c.name;
        EXPECT_EQ(c.after, cards) << c.name;
    }
}

TEST(ListTest, CompactCountAndCollect)
{
    const DDZGameLogic logic;
    Cards holes = {0, 0x05, 0, 0x07, 0x09, 0};
    EXPECT_EQ(3, logic.compactCardList(holes.data(), 6));
    EXPECT_EQ((Cards{0x05, 0x07, 0x09, 0, 0, 0}), holes);

    const Cards hand = ddzCards("K 3 K 5 3 3 x");
    const int n = static_cast<int>(hand.size());
    unsigned char out[DDZ_CARD_BUFFER];
    int outCount = -1;
    // Counting and collecting one card compare the whole byte, so the second K does not count.
    // Collecting by value ignores the suit, so 0x32 brings in all three 3s.
    EXPECT_EQ(1, logic.countCard(hand.data(), n, hand[0]));
    EXPECT_EQ(1, logic.collectCard(hand.data(), n, out, outCount, hand[1]));
    EXPECT_EQ(3, logic.collectSameValue(hand.data(), n, out, outCount, 0x32));
    EXPECT_EQ("333", ddzRanks(out, outCount));

    // Groups by ascending value, the cards of each group in list order.
    EXPECT_EQ(2, logic.collectGroups(hand.data(), n, out, 1));
    EXPECT_EQ("5x", ddzRanks(out, 2));
    // The group size must match exactly: the three 3s give no pair, which leaves the two Ks.
    EXPECT_EQ(2, logic.collectGroups(hand.data(), n, out, 2));
    EXPECT_EQ(hand[0], out[0]);
    EXPECT_EQ(hand[2], out[1]);
    EXPECT_EQ(2, logic.collectGroupHeads(hand.data(), n, out, outCount, 1, 1));
    EXPECT_EQ(2, outCount);
    // Groups of three, two cards from each: the return value counts groups (1) while outCount
    // counts cards (2).
    EXPECT_EQ(1, logic.collectGroupHeads(hand.data(), n, out, outCount, 3, 2));
    EXPECT_EQ(2, outCount);
    EXPECT_EQ(hand[1], out[0]);
    EXPECT_EQ(hand[4], out[1]);

    const Cards groups = ddzCards("44 77 99");
    EXPECT_EQ(2, logic.findGreaterGroup(groups.data(), 6, 0x04, 2));   // above a 5: the 7s
    EXPECT_EQ(0, logic.findGreaterGroup(groups.data(), 6, 0x01, 2));   // none above a 2
}

TEST(ListTest, ExtractBombCards)
{
    const DDZGameLogic logic;
    const Cards hand = ddzCards("3333 5 7777 xX");
    unsigned char out[DDZ_CARD_BUFFER];
    int outCount = 0;
    EXPECT_EQ(8, logic.extractBombCards(hand.data(), static_cast<int>(hand.size()), out, outCount, 4));
    EXPECT_EQ("33337777", ddzRanks(out, outCount));
    const Cards noBomb = ddzCards("333 55");
    // outCount still holds the 8 of the call before, so this also checks that it is set back when
    // nothing is found.
    EXPECT_EQ(0, logic.extractBombCards(noBomb.data(), 5, out, outCount, 4));
    EXPECT_EQ(0, outCount);
}

} // namespace
