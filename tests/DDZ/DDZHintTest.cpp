// The beating search, the hint cycle of the hint button and the completion of a selection.

#include "DDZ/DDZHintCycle.h"
#include "DDZCards.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int size(const Cards& cards)
{
    return static_cast<int>(cards.size());
}

// hand, target and hint are rank texts. The result is compared through its sorted ranks, so suits
// and output order don't matter: three jacks with a 3 read "3JJJ".
struct SearchCase {
    const char* name;
    const char* hand;
    const char* target;
    const char* hint;   // sorted ranks of the hint, "" for none
};

class BeatingSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(BeatingSearchTest, FirstHint)
{
    const DDZGameLogic logic;
    const Cards hand = ddzCards(GetParam().hand);
    const Cards target = ddzCards(GetParam().target);
    unsigned char out[DDZ_CARD_BUFFER];
    int outCount = -1;
    // The return value is true even in the rows that expect no hint, so it doesn't tell whether
    // one was found. Only outCount does.
    EXPECT_TRUE(logic.findHint(hand.data(), size(hand), target.data(), size(target), out, outCount, false));
    EXPECT_EQ(GetParam().hint, ddzSortedRanks(out, outCount));
}

// The rows fix the order of preference. A group that needs no splitting comes first: "3 77 9"
// against 5 gives the 9, not a 7. Splitting follows when nothing else is left: "AA 3" against K
// gives one A. A bomb stays whole: "TTTT 3" against 99 gives all four. Attachments are taken from
// the lowest up: "555666 9 J K" against a plane with two singles gives 5556669J.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, BeatingSearchTest,
    ::testing::Values(
        SearchCase{"single before a split pair", "3 77 9", "5", "9"},
        SearchCase{"single splits a pair", "AA 3", "K", "A"},
        SearchCase{"single joker over a 2", "3 x", "2", "x"},
        SearchCase{"pair splits a triple", "TTT 3", "99", "TT"},
        SearchCase{"pair never splits a bomb", "TTTT 3", "99", "TTTT"},
        SearchCase{"triple", "444 QQQ", "JJJ", "QQQ"},
        SearchCase{"triple with one", "JJJ 3 44", "8883", "3JJJ"},
        SearchCase{"triple with one from a pair", "JJJ 44", "8883", "4JJJ"},
        SearchCase{"triple with a pair", "JJJ 44 KK", "88899", "44JJJ"},
        SearchCase{"triple with a pair cut from a triple", "JJJ QQQ 5", "88899", "JJJQQ"},
        SearchCase{"straight above", "34567 89", "34567", "45678"},
        SearchCase{"straight never breaks a bomb", "67 9TJ 8888", "56789", "8888"},
        SearchCase{"straight never reaches the 2", "TJQKA 2", "9TJQK", "TJQKA"},
        SearchCase{"pair run", "445566 77", "334455", "445566"},
        SearchCase{"plane", "555666 777", "333444", "555666"},
        SearchCase{"plane with singles", "555666 9 J K", "333444 56", "5556669J"},
        SearchCase{"plane with singles from a pair", "555666 99", "333444 56", "55566699"},
        SearchCase{"plane with two cards each", "555666 9JQK", "333444 5678", "5556669JQK"},
        SearchCase{"plane with pairs", "555666 88 99 K", "333444 5566", "5556668899"},
        SearchCase{"plane with pairs from triples' heads", "555666 888 999", "333444 7799", "5556668899"},
        SearchCase{"plane with pairs short of pairs", "555666 888 K", "333444 7799", ""},
        SearchCase{"plane whose attachments make no plane: the bomb", "666777888 999 TTTT", "333444555 678", "TTTT"},
        SearchCase{"four with one: only a bomb", "4444 6", "33335", "4444"},
        SearchCase{"quad run: only the rocket", "xX 5", "33334444", "xX"},
        SearchCase{"bomb over bomb", "3333 8888", "7777", "8888"},
        SearchCase{"rocket over bomb", "3333 xX", "7777", "xX"},
        SearchCase{"nothing over the rocket", "2222", "xX", ""},
        SearchCase{"nothing at all", "3 4", "2", ""}));

// Presses the hint button until the cycle has wrapped, recording what each press raised.
std::vector<std::string> pressHint(const char* handText, const char* lastText, int presses)
{
    const DDZGameLogic logic;
    const Cards hand = ddzCards(handText);
    const Cards last = ddzCards(lastText);
    // These three carry the cycle from press to press. Zero cards and nothing found is the state
    // at the start of a turn; resetting them inside the loop would make every press show the first
    // hint.
    unsigned char hintCards[DDZ_CARD_BUFFER] = {};
    int hintCount = 0;
    bool hintFound = false;
    std::vector<std::string> shown;
    for (int i = 0; i < presses; ++i) {
        // Select leaves the new hint in hintCards, so its ranks are recorded. Keep and Pass raise
        // nothing new and are recorded by name.
        switch (ddzAdvanceHint(logic, hand.data(), size(hand), last.data(), size(last), hintCards, hintCount,
                               hintFound)) {
        case DDZHintAction::Select: shown.push_back(ddzSortedRanks(hintCards, hintCount)); break;
        case DDZHintAction::Keep: shown.push_back("keep"); break;
        case DDZHintAction::Pass: shown.push_back("pass"); break;
        }
    }
    return shown;
}

using Presses = std::vector<std::string>;

// In the first row 6 and then 9 beat the 5, and the 77 is never split while the single 9 is there.
// Nothing beats the 9, so the third press keeps, and the fourth starts again from the table play.
// In the second row the pairs come before the bomb, and the 2s appear only as 2222. In the third,
// 3333 is below 7777, which leaves the rocket alone.
TEST(HintCycleTest, StepsUpwardsAndWraps)
{
    EXPECT_EQ((Presses{"6", "9", "keep", "6"}), pressHint("3 4 6 77 9", "5", 4));
    EXPECT_EQ((Presses{"66", "99", "2222", "xX", "keep", "66", "99"}), pressHint("44 66 99 2222 xX", "55", 7));
    EXPECT_EQ((Presses{"xX", "keep", "xX"}), pressHint("3333 xX", "7777", 3));
}

// Neither 3 nor 4 beats a 2, so no press ever finds a hint and each one passes. Once a hint has
// been found, running out gives keep instead.
TEST(HintCycleTest, PassesOnlyWhenNothingWasFoundThisTurn)
{
    EXPECT_EQ((Presses{"pass", "pass"}), pressHint("3 4", "2", 2));
}

// A free lead is a null table play with count 0.
TEST(HintCycleTest, FreeLeadRaisesTheLastGroupEveryTime)
{
    DDZGameLogic logic;
    Cards hand = ddzCards("K 9 33 5 7");
    // The vector is grown to the full buffer for the sort and cut back afterwards; the count of 6
    // keeps the padding out of the sorted cards.
    hand.resize(DDZ_CARD_BUFFER);
    logic.sortCardList(hand.data(), nullptr, 6, false);   // ends in 3 3
    hand.resize(6);
    unsigned char hintCards[DDZ_CARD_BUFFER] = {};
    int hintCount = 0;
    bool hintFound = false;
    // The state is carried over on purpose: after the first press hintCount is 2, yet the next
    // presses must still give 33 and not climb.
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(DDZHintAction::Select,
                  ddzAdvanceHint(logic, hand.data(), 6, nullptr, 0, hintCards, hintCount, hintFound));
        EXPECT_EQ("33", ddzSortedRanks(hintCards, hintCount));
    }
    // An empty hand leading freely raises nothing and never passes.
    hintCount = 0;
    // Back to the state of a new turn. When following, an empty search in this state would pass.
    hintFound = false;
    EXPECT_EQ(DDZHintAction::Keep, ddzAdvanceHint(logic, hand.data(), 0, nullptr, 0, hintCards, hintCount, hintFound));
    EXPECT_EQ(0, hintCount);
}

// An empty last means a free lead. When nothing can be completed, raised is the selection itself,
// so a row that "stays" repeats its selected ranks.
struct CompletionCase {
    const char* name;
    const char* hand;
    const char* selected;
    const char* last;
    const char* raised;   // sorted ranks
};

class SelectionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(SelectionTest, CompletesOrKeeps)
{
    const DDZGameLogic logic;
    const CompletionCase& c = GetParam();
    const Cards hand = ddzCards(c.hand);
    const Cards last = ddzCards(c.last);
    // The selection is taken from the hand by rank, so it holds the hand's own bytes.
    Cards selected;
    // Taken cards are zeroed in this copy, so a repeated rank moves on to the next card: the two
    // 5s of "345566778" pick two different bytes. The hand itself stays whole for the call below.
    Cards pool = hand;
    for (unsigned char wanted : ddzCards(c.selected)) {
        for (unsigned char& card : pool) {
            // The test for 0 comes first so that a card already taken can't match again.
            if (card != 0 && logic.getLogicValue(card, false) == logic.getLogicValue(wanted, false)) {
                selected.push_back(card);
                card = 0;
                break;
            }
        }
    }
    unsigned char out[DDZ_CARD_BUFFER];
    const int count = ddzCompleteSelection(logic, hand.data(), size(hand), selected.data(), size(selected),
                                           last.data(), size(last), out);
    EXPECT_EQ(c.raised, ddzSortedRanks(out, count));
}

// Swipes are completed only on a free lead and clicks only when following. A click looks through
// the hints for one that holds the card: 7 against 34567 gives 45678 at once, while 9 is not in
// that one, so the search goes on to 56789. With "4 9" against 5 the only hint is the 9, which
// doesn't hold the clicked 4, so the 4 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    SwipesAndClicks, SelectionTest,
    ::testing::Values(
        CompletionCase{"swipe to the longer straight", "345566778 K", "345566778", "", "345678"},
        CompletionCase{"swipe to the pair run", "3344556 K", "3344556", "", "334455"},
        CompletionCase{"swipe leaves a bomb out", "34567 7777", "345677", "", "34567"},
        CompletionCase{"swipe with nothing to complete", "3579J", "3579J", "", "3579J"},
        CompletionCase{"swipe while following stays", "34567", "34567", "3", "34567"},
        CompletionCase{"click completes a pair", "TT 3", "T", "88", "TT"},
        CompletionCase{"click on a bomb card raises the bomb", "TTTT 99 JJ 3", "T", "88", "TTTT"},
        CompletionCase{"click completes a straight", "456789 K", "7", "34567", "45678"},
        CompletionCase{"click completes a later hint", "456789T", "9", "34567", "56789"},
        CompletionCase{"click that no hint holds stays", "4 9", "4", "5", "4"},
        CompletionCase{"click on a free lead stays", "TT 3", "T", "", "T"},
        CompletionCase{"two cards stay", "TT 3", "T3", "88", "3T"}));

TEST(SelectionTest, SwipeAndClickHelpers)
{
    const DDZGameLogic logic;
    const Cards swipe = ddzCards("2 3 K x");
    // With true the 2 and the joker don't count: the low pick is the 3 and the high pick the K.
    // With false the high pick is the joker. A swipe of nothing but 2s and a joker therefore
    // leaves no card to return under true.
    EXPECT_EQ(swipe[1], logic.pickLowHighCard(swipe.data(), 4, 1, true));
    EXPECT_EQ(swipe[2], logic.pickLowHighCard(swipe.data(), 4, 255, true));
    EXPECT_EQ(swipe[3], logic.pickLowHighCard(swipe.data(), 4, 255, false));
    const Cards twos = ddzCards("22x");
    EXPECT_EQ(DDZ_NO_CARD, logic.pickLowHighCard(twos.data(), 3, 1, true));

    unsigned char out[DDZ_CARD_BUFFER];
    int outCount = 0;
    const Cards hand = ddzCards("TTT 3");
    const Cards pair = ddzCards("88");
    EXPECT_TRUE(logic.completeWithSameValue(hand.data(), 4, out, outCount, pair.data(), 2, hand[0]));
    EXPECT_EQ((Cards{hand[0], hand[2]}), Cards(out, out + outCount));   // taken from the end of the hand
    // A lone 3 can neither form a pair nor beat the 88.
    EXPECT_FALSE(logic.completeWithSameValue(hand.data(), 4, out, outCount, pair.data(), 2, hand[3]));
}

TEST(OfferedSearchTest, SuitedStraightPlaneWithPairRunAndFiveTenKing)
{
    const DDZGameLogic logic;
    unsigned char out[DDZ_CARD_BUFFER];
    int outCount = 0;

    // The high half of the byte is the suit, and 0x04 is a 5, so 0x03 to 0x07 are 4 to 8 of suit
    // 0. The three cards of suit 1 lie in between and must be skipped.
    const Cards suitedHand = {0x12, 0x03, 0x04, 0x13, 0x05, 0x06, 0x07, 0x14};
    const Cards straight = ddzCards("34567");
    EXPECT_TRUE(logic.searchSuitedStraight(suitedHand.data(), 8, straight.data(), 5, out, outCount));
    EXPECT_EQ((Cards{0x03, 0x04, 0x05, 0x06, 0x07}), Cards(out, out + outCount));
    // 0x14 has the right rank but suit 1, which breaks the run.
    const Cards mixedHand = {0x03, 0x14, 0x05, 0x06, 0x07, 0x08};
    EXPECT_FALSE(logic.searchSuitedStraight(mixedHand.data(), 6, straight.data(), 5, out, outCount));

    const Cards planeHand = ddzCards("555666 7788 K");
    const Cards plane = ddzCards("333444 5566");
    EXPECT_TRUE(logic.searchPlaneWithPairRun(planeHand.data(), 11, plane.data(), 10, out, outCount));
    EXPECT_EQ("5556667788", ddzSortedRanks(out, outCount));
    // 77 and 99 are pairs but don't follow each other, so they can't replace the 7788 of the hand
    // above.
    const Cards loosePairs = ddzCards("555666 7799 K");
    EXPECT_FALSE(logic.searchPlaneWithPairRun(loosePairs.data(), 11, plane.data(), 10, out, outCount));

    const Cards suitedSet = {0x04, 0x14, 0x19, 0x1C};   // 5 of suit 0, then 5, 10, K of suit 1
    // With true all three cards must share a suit, so the 5 of suit 0 is passed over although it
    // comes first.
    EXPECT_TRUE(logic.searchFiveTenKing(suitedSet.data(), 4, out, outCount, true));
    EXPECT_EQ((Cards{0x14, 0x19, 0x1C}), Cards(out, out + outCount));
    EXPECT_FALSE(logic.searchFiveTenKing(suitedSet.data(), 4, out, outCount, false));   // only a 5 is left over
    // Three different suits: refused as a suited set, accepted as a mixed one.
    const Cards mixedSet = {0x04, 0x19, 0x2C};
    EXPECT_FALSE(logic.searchFiveTenKing(mixedSet.data(), 3, out, outCount, true));
    EXPECT_TRUE(logic.searchFiveTenKing(mixedSet.data(), 3, out, outCount, false));
    EXPECT_EQ(mixedSet, Cards(out, out + outCount));

    // The third card here is a 3, where the searches above used a K. Two 5s and a ten don't make
    // the set.
    EXPECT_TRUE(logic.hasFiveTenKing(ddzCards("5T3").data(), 3));
    EXPECT_FALSE(logic.hasFiveTenKing(ddzCards("55T").data(), 3));
    const Cards picks = ddzCards("5T35");
    // The output order is 5, ten, 3 whatever the input order, and of the two 5s the later one is
    // taken.
    logic.pickFiveTenKing(picks.data(), 4, out, outCount);
    EXPECT_EQ((Cards{picks[3], picks[1], picks[2]}), Cards(out, out + outCount));
    logic.pickFiveTenKing(picks.data(), 1, out, outCount);   // only a 5: nothing made up
    EXPECT_EQ(1, outCount);
}

} // namespace
