// Card byte, value orders and the card-type table.

#include "DDZCards.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace {

// One row of the type table. In the text, T is the ten, x and X are the jokers and blanks merely
// group the cards; type 0 means the cards form no type.
struct TypeCase {
    const char* cards;
    unsigned char type;
};

class CardTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CardTypeTest, GivesTypeCode)
{
    const DDZGameLogic logic;
    const Cards cards = ddzCards(GetParam().cards);
    EXPECT_EQ(GetParam().type, logic.getCardType(cards.data(), static_cast<int>(cards.size())));
}

// The rows that give 0 mark the limits. A straight needs five cards and a pair run three pairs,
// and runs end at the ace, so JQKA2, KKAA22 and 222AAA fail. Attachments must match the number of
// triples: 333444 takes two singles (16), four singles (18) or two pairs (20), while 333444555
// takes three singles or three pairs. Four equal cards, as in 333444 5555, pass as four singles.
INSTANTIATE_TEST_SUITE_P(
    TypeTable, CardTypeTest,
    ::testing::Values(
        // singles, pairs, the rocket
        TypeCase{"x", 1}, TypeCase{"X", 1}, TypeCase{"3", 1}, TypeCase{"22", 2}, TypeCase{"xX", 41},
        TypeCase{"34", 0}, TypeCase{"2x", 0},
        // straights
        TypeCase{"34567", 4}, TypeCase{"TJQKA", 4}, TypeCase{"3456789TJQKA", 4}, TypeCase{"JQKA2", 0},
        TypeCase{"3456", 0}, TypeCase{"34567 2", 0}, TypeCase{"34568", 0}, TypeCase{"34567 x", 0},
        // pair runs
        TypeCase{"3344", 0}, TypeCase{"334455", 12}, TypeCase{"334466", 0}, TypeCase{"QQKKAA", 12},
        TypeCase{"KKAA22", 0},
        // triples
        TypeCase{"333", 7}, TypeCase{"3335", 8}, TypeCase{"33355", 10}, TypeCase{"33356", 0},
        TypeCase{"222x", 8},
        // planes
        TypeCase{"333444", 14}, TypeCase{"3334445 6", 16}, TypeCase{"33344455", 16}, TypeCase{"333444 5566", 20},
        TypeCase{"333444 5678", 18}, TypeCase{"333444 5555", 18}, TypeCase{"222AAA", 0}, TypeCase{"KKKAAA", 14},
        TypeCase{"333555 78", 0}, TypeCase{"333555", 0}, TypeCase{"333444555 678", 16},
        TypeCase{"333444555 667788", 20}, TypeCase{"333444 xX", 16},
        // fours
        TypeCase{"3333", 39}, TypeCase{"2222", 39}, TypeCase{"33335", 23}, TypeCase{"333356", 24},
        TypeCase{"333355", 25}, TypeCase{"33335566", 26}, TypeCase{"33335567", 0}, TypeCase{"3333 xX", 24},
        // quad runs
        TypeCase{"33334444", 28}, TypeCase{"33334444 789T", 32}, TypeCase{"33334444 77889TT9", 36},
        TypeCase{"33335555", 0}, TypeCase{"AAAA2222", 0}, TypeCase{"333344445555", 28}));

TEST(CardTypeTest, EmptyOrOversizedListsStayInTheirBuffer)
{
    const DDZGameLogic logic;
    unsigned char deck[DDZ_CARD_BUFFER] = {};
    EXPECT_EQ(0, logic.getCardType(deck, 0));
    // The null pointer must be noticed before the count of 5 is believed.
    EXPECT_EQ(0, logic.getCardType(nullptr, 5));
    EXPECT_EQ(0, logic.getCardType(deck, -3));
    // A count beyond a deck is read as a deck: 54 empty slots are one value held 54 times.
    EXPECT_EQ(DDZ_TYPE_BOMB, logic.getCardType(deck, 1000));
}

// The type as the single shape tests give it, asked one after another in the order of priority.
unsigned char typeTestByTest(const DDZGameLogic& g, const unsigned char* c, int n)
{
    // All the tests run while this list is built; the loop below then takes the first that holds,
    // so the order of the rows decides when several shapes fit. The last argument names a kind of
    // attachment, not a number of cards: 3 means a pair for isTripleWith and isFourWith, and a
    // pair per triple for isPlane.
    const std::pair<bool, unsigned char> inOrder[] = {
        {g.isSingle(c, n), DDZ_TYPE_SINGLE},
        {n == 2 && g.isPair(c, n), DDZ_TYPE_PAIR},
        {g.isTripleWith(c, n, 0), DDZ_TYPE_TRIPLE},
        {g.isTripleWith(c, n, 1), DDZ_TYPE_TRIPLE_ONE},
        {g.isTripleWith(c, n, 3), DDZ_TYPE_TRIPLE_PAIR},
        {g.isStraight(c, n), DDZ_TYPE_STRAIGHT},
        {g.isPairRun(c, n), DDZ_TYPE_PAIR_RUN},
        {g.isPlane(c, n, 3), DDZ_TYPE_PLANE_PAIRS},
        {g.isPlane(c, n, 2), DDZ_TYPE_PLANE_TWO},
        {g.isPlane(c, n, 1), DDZ_TYPE_PLANE_ONE},
        {g.isPlane(c, n, 0), DDZ_TYPE_PLANE},
        {g.isFourWith(c, n, 4), DDZ_TYPE_FOUR_TWO_PAIRS},
        {g.isFourWith(c, n, 3), DDZ_TYPE_FOUR_PAIR},
        {g.isFourWith(c, n, 2), DDZ_TYPE_FOUR_TWO},
        {g.isFourWith(c, n, 1), DDZ_TYPE_FOUR_ONE},
        {g.isQuadRun(c, n, 4), DDZ_TYPE_QUAD_RUN_PAIRS},
        {g.isQuadRun(c, n, 2), DDZ_TYPE_QUAD_RUN_TWO},
        {g.isQuadRun(c, n, 0), DDZ_TYPE_QUAD_RUN},
        {g.isRocket(c, n), DDZ_TYPE_ROCKET},
        {g.isBomb(c, n), DDZ_TYPE_BOMB},
    };
    for (const auto& [matches, type] : inOrder)
        if (matches)
            return type;
    return DDZ_TYPE_INVALID;
}

// getCardType reads one summary of the count table; it must give what the single tests give,
// for real cards, for the shapes that almost pass (few distinct values) and for arbitrary bytes.
TEST(CardTypeTest, AgreesWithTheSingleShapeTests)
{
    // A fixed seed gives the same numbers on every run, so a reported round can be reached again.
    std::mt19937 rng(27);
    // The whole comparison runs twice, since wild jokers change which cards count as the same
    // value.
    for (int wild = 0; wild < 2; ++wild) {
        DDZGameLogic logic;
        logic.jokersWild = wild;
        for (int round = 0; round < 60000; ++round) {
            unsigned char cards[DDZ_CARD_BUFFER];
            // 1 to 20 cards, so the empty list is left to the test above.
            const int count = 1 + static_cast<int>(rng() % 20);
            const int mode = round % 3;
            for (int i = 0; i < count; ++i) {
                // Mode 0 takes arbitrary bytes. Mode 1 keeps the low nibble at 1 to 13 but varies
                // the two top bits, giving high nibbles of 0, 4, 8 and C. Mode 2 draws from four
                // values in four suits, 0x03 to 0x36.
                if (mode == 0)
                    cards[i] = static_cast<unsigned char>(rng());
                else if (mode == 1)
                    cards[i] = static_cast<unsigned char>(0x40 * (rng() % 4) + 1 + rng() % 13);
                else // a few neighbouring values, so runs, planes and quads come up often
                    cards[i] = static_cast<unsigned char>(0x10 * (rng() % 4) + 3 + rng() % 4);
            }
            // Overwrites one card with a joker, 0x4E or 0x4F, so the count stays as it was. As 11
            // and 3 share no factor, jokers turn up in all three modes.
            if (round % 11 == 0)
                cards[rng() % static_cast<unsigned>(count)] = static_cast<unsigned char>(0x4E + rng() % 2);
            ASSERT_EQ(typeTestByTest(logic, cards, count), logic.getCardType(cards, count))
                << "round " << round << " wild " << wild;
        }
    }
}

// One card byte and the four numbers read from it. For ordinary cards fine is logic * 4 plus the
// suit number: 0x31 is the 2 of suit 3, so 15 * 4 + 3 = 63. The jokers follow on at 64 and 65,
// above any other card.
struct ValueCase {
    unsigned char card;
    unsigned char face, logic, fine, suit;
};

TEST(CardValueTest, ThreeOrdersAndSuit)
{
    const DDZGameLogic logic;
    const ValueCase cases[] = {
        {0x01, 2, 15, 60, 0x00},  {0x31, 2, 15, 63, 0x30}, {0x02, 3, 3, 12, 0x00},  {0x22, 3, 3, 14, 0x20},
        {0x0C, 13, 13, 52, 0x00}, {0x0D, 14, 14, 56, 0x00}, {0x3D, 14, 14, 59, 0x30}, {0x4E, 15, 16, 64, 0x40},
        {0x4F, 16, 17, 65, 0x40},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.card));
        EXPECT_EQ(c.face, logic.getCardValue(c.card));
        EXPECT_EQ(c.logic, logic.getLogicValue(c.card, false));
        EXPECT_EQ(c.fine, logic.getLogicValue(c.card, true));
        EXPECT_EQ(c.suit, logic.getCardSuit(c.card, true));
        // With false the card's own suit is ignored and the answer is 0x40 for all these cards.
        EXPECT_EQ(0x40, logic.getCardSuit(c.card, false));
    }
    EXPECT_TRUE(logic.isLowerCard(0x0D, 0x01));    // A below 2
    EXPECT_TRUE(logic.isLowerCard(0x31, 0x4E));    // 2 below small joker
    EXPECT_FALSE(logic.isLowerCard(0x12, 0x02));   // suits never matter
}

TEST(CardValueTest, AnyByteStaysInsideTheCountTable)
{
    const DDZGameLogic logic;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        EXPECT_LT(logic.getLogicValue(static_cast<unsigned char>(b), false), DDZ_VALUE_SLOTS);
}

TEST(CardValueTest, MinMaxLogicValue)
{
    const DDZGameLogic logic;
    // The logic values are 13, 3, 15 and 14. The last argument chooses: 1 gives the lowest and 255
    // the highest, while 7 gives 13, which is the value of the first card here. An empty list
    // gives 0.
    const Cards cards = ddzCards("K 3 2 A");
    EXPECT_EQ(3, logic.minMaxLogicValue(cards.data(), 4, 1));
    EXPECT_EQ(15, logic.minMaxLogicValue(cards.data(), 4, 255));
    EXPECT_EQ(13, logic.minMaxLogicValue(cards.data(), 4, 7));
    EXPECT_EQ(0, logic.minMaxLogicValue(cards.data(), 0, 1));
}

TEST(CountingTest, RunAndSameValueRules)
{
    DDZGameLogic logic;
    struct RunCase {
        const char* cards;
        int n;
        bool run;
    };
    // n is the group size: each value in the run must be held n times, so 3344 6 fails for pairs.
    // AAA222 fails although 14 and 15 are neighbours, because a 2 takes no part in runs; nor does
    // a joker, even alone.
    const RunCase runs[] = {
        {"34567", 1, true}, {"45678 2", 1, false}, {"334455", 2, true}, {"3344 6", 2, false},
        {"333444", 3, true}, {"AAA222", 3, false}, {"2", 1, false},    {"x", 1, false},
    };
    for (const RunCase& c : runs) {
        const Cards cards = ddzCards(c.cards);
        EXPECT_EQ(c.run, logic.isRun(cards.data(), static_cast<int>(cards.size()), c.n)) << c.cards;
    }
    EXPECT_FALSE(logic.isRun(ddzCards("3").data(), 1, 0));   // no division by a zero group size

    const Cards jokerPair = ddzCards("xX");
    const Cards withJoker = ddzCards("33x");
    const Cards bigJokers = {DDZ_BIG_JOKER, DDZ_BIG_JOKER};
    EXPECT_FALSE(logic.isAllSameValue(jokerPair.data(), 2));
    EXPECT_FALSE(logic.isAllSameValue(withJoker.data(), 3));
    // Switched on only now, so the same cards are judged under both rules. Wild, a joker matches
    // the 3s and the two different jokers match each other, but two big jokers still do not.
    logic.jokersWild = 1;
    EXPECT_TRUE(logic.isAllSameValue(jokerPair.data(), 2));
    EXPECT_TRUE(logic.isAllSameValue(withJoker.data(), 3));
    EXPECT_FALSE(logic.isAllSameValue(bigJokers.data(), 2));
}

TEST(CountingTest, GroupCounts)
{
    const DDZGameLogic logic;
    // Held counts: 3 three times, 5 twice, K once, 2 four times and one of each joker.
    const Cards cards = ddzCards("333 55 K 2222 xX");
    const int n = static_cast<int>(cards.size());
    EXPECT_EQ(3, logic.countValuesWithCount(cards.data(), n, 1));   // K and both jokers
    EXPECT_EQ(2, logic.countValuesAtLeast(cards.data(), n, 3));     // 3 and 2; jokers never count
    // The count must match exactly, and jokers take part here, so the big joker's 17 wins over the
    // K.
    EXPECT_EQ(17, logic.highestValueWithCount(cards.data(), n, 1));
    EXPECT_EQ(15, logic.highestValueWithCount(cards.data(), n, 4));
    EXPECT_EQ(0, logic.lowestRunValue(cards.data(), n, 4));         // a 2 never starts a run
    EXPECT_EQ(15, logic.lowestValueWithCount(cards.data(), n, 4));
    // For runs the jokers are left out, which leaves the K.
    EXPECT_EQ(13, logic.lowestRunValue(cards.data(), n, 1));
    // No value is held five times, and 0 stands for nothing found.
    EXPECT_EQ(0, logic.highestValueWithCount(cards.data(), n, 5));
}

TEST(OfferedRulesTest, CardIndexScoreAndSuits)
{
    const DDZGameLogic logic;
    EXPECT_EQ(0x00, logic.cardAtIndex(0));
    // Indexes start at 1 and go through the four suits before the next value: index 5 is value 1 +
    // 4 / 4 = 2 in suit 0, and index 52 is value 13 in suit 3. The jokers are 53 and 54, and
    // anything outside 1 to 54 gives 0x00.
    EXPECT_EQ(0x01, logic.cardAtIndex(1));
    EXPECT_EQ(0x11, logic.cardAtIndex(2));
    EXPECT_EQ(0x02, logic.cardAtIndex(5));
    EXPECT_EQ(0x3D, logic.cardAtIndex(52));
    EXPECT_EQ(0x4E, logic.cardAtIndex(53));
    EXPECT_EQ(0x4F, logic.cardAtIndex(54));
    EXPECT_EQ(0x00, logic.cardAtIndex(55));
    EXPECT_EQ(0x00, logic.cardAtIndex(-1));

    const Cards scoring = ddzCards("5 T K 5 3 A");
    // The fives count 5 and T and K count 10, so 5 + 10 + 10 + 5 = 30; the 3 and the A add
    // nothing.
    EXPECT_EQ(30, logic.countScore(scoring.data(), 6));

    const Cards suited = {0x02, 0x03, 0x04, 0x05, 0x06};
    // ddzCards gives a repeated value the next suit, so the second 3 is 0x12 and stands at index
    // 5.
    const Cards mixed = ddzCards("34567 3");
    EXPECT_TRUE(logic.isSameSuit(suited.data(), 5));
    EXPECT_TRUE(logic.isSuitedStraight(suited.data(), 5));
    EXPECT_FALSE(logic.isSuited(mixed.data(), 6));
    EXPECT_FALSE(logic.isSameSuit(suited.data(), 0));
    unsigned char out[DDZ_CARD_BUFFER];
    EXPECT_EQ(1, logic.collectSuit(mixed.data(), 6, out, 0x10));
    EXPECT_EQ(0x12, out[0]);
    // The search starts at index 1, but the result is counted from the start of the list.
    EXPECT_EQ(5, logic.findCard(mixed.data(), 1, 6, 0x12));
    EXPECT_EQ(-1, logic.findCard(mixed.data(), 0, 6, 0x4E));

    const Cards ftk = {0x04, 0x09, 0x0C};
    // The ten now has suit 1, which breaks the suited form but not the plain one.
    const Cards ftkMixed = {0x04, 0x19, 0x0C};
    EXPECT_TRUE(logic.isSuitedFiveTenKing(ftk.data(), 3));
    EXPECT_TRUE(logic.isFiveTenKing(ftkMixed.data(), 3));
    EXPECT_FALSE(logic.isSuitedFiveTenKing(ftkMixed.data(), 3));
    EXPECT_FALSE(logic.alwaysFalse(ftk.data(), 3, ftk.data(), 3));
}

TEST(OfferedRulesTest, WrapRuns)
{
    const DDZGameLogic logic;
    // In wrap order the A may also stand below the 2, so A2345 tops out at 5 while TJQKA still
    // reaches 14. A run may not pass through the ace, hence QKA23 fails, and a top of 0 means no
    // run.
    struct WrapCase {
        const char* cards;
        bool straight;
        unsigned char top;
    };
    const WrapCase cases[] = {
        {"A2345", true, 5}, {"23456", true, 6}, {"34567", true, 7}, {"TJQKA", true, 14},
        {"QKA23", false, 0}, {"A2346", false, 0}, {"2345x", false, 0},
    };
    for (const WrapCase& c : cases) {
        const Cards cards = ddzCards(c.cards);
        EXPECT_EQ(c.straight, logic.isWrapStraight(cards.data(), 5)) << c.cards;
        EXPECT_EQ(c.top, logic.wrapRunTop(cards.data(), 5, 1)) << c.cards;
    }
    // Two pairs are enough for a wrap pair run, whereas getCardType wants three for the ordinary
    // one.
    const Cards pairs = ddzCards("AA22");
    const Cards plane = ddzCards("AAA222 56");
    const Cards quads = ddzCards("22223333");
    EXPECT_TRUE(logic.isWrapPairRun(pairs.data(), 4));
    EXPECT_TRUE(logic.isWrapPlane(plane.data(), 8, 1));
    EXPECT_TRUE(logic.isWrapQuadRun(quads.data(), 8, 0));

    // Here the attached pairs must be neighbours themselves: 66 77 passes and 66 99 does not.
    // AAA222 is a plane in wrap order only, so the ordinary test refuses it whatever pairs it
    // carries.
    const Cards planePairRun = ddzCards("333444 6677");
    const Cards planeLoosePairs = ddzCards("333444 6699");
    const Cards wrapPlanePairRun = ddzCards("AAA222 5566");
    EXPECT_TRUE(logic.isPlaneWithPairRun(planePairRun.data(), 10));
    EXPECT_FALSE(logic.isPlaneWithPairRun(planeLoosePairs.data(), 10));
    EXPECT_FALSE(logic.isPlaneWithPairRun(wrapPlanePairRun.data(), 10));
    EXPECT_TRUE(logic.isWrapPlaneWithPairRun(wrapPlanePairRun.data(), 10));
}

} // namespace
