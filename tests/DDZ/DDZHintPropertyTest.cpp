// Over many random hands and table plays of every kind: each hint the search proposes is a
// playable set taken from the hand that beats the table play, the hint chain climbs to an
// end, and a hand that can beat the play always gets a hint.

#include "DDZ/DDZHintCycle.h"
#include "DDZCards.h"
#include "peer/ddz/DDZPlayMaker.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares whole card bytes, so suit counts as well as rank. Each hand position can be claimed
// once: against the hand {0x03, 0x13} the set {0x03, 0x03} fails at its second card, because the
// only 0x03 is already used.
bool isSubsetOfHand(const unsigned char* cards, int count, const unsigned char* hand, int handCount)
{
    bool used[DDZ_CARD_BUFFER] = {};
    for (int i = 0; i < count; ++i) {
        bool found = false;
        for (int j = 0; j < handCount && !found; ++j) {
            if (!used[j] && hand[j] == cards[i]) {
                used[j] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// Whether some set of the hand beats the play, for the kinds where that is easy to see.
bool handCanBeat(const DDZGameLogic& logic, const unsigned char* hand, int handCount, const unsigned char* play,
                 int playCount, unsigned char type)
{
    // Counting by logic value drops the suits, so four of a kind shows up as one slot that holds
    // 4.
    int held[DDZ_VALUE_SLOTS] = {};
    for (int i = 0; i < handCount; ++i)
        ++held[logic.getLogicValue(hand[i], false)];
    const bool rocket = held[DDZ_VALUE_SMALL_JOKER] == 1 && held[DDZ_VALUE_BIG_JOKER] == 1;
    // The first card speaks for the whole play only where all its cards share one value: the
    // single, the pair, the triple and the bomb. The other cases of the switch don't read anything
    // derived from it.
    const int playValue = logic.getLogicValue(play[0], false);
    bool higherBomb = false;
    bool anyBomb = false;
    bool higherGroup = false;
    for (int v = 0; v < DDZ_VALUE_SLOTS; ++v) {
        anyBomb = anyBomb || held[v] == 4;
        higherBomb = higherBomb || (held[v] == 4 && v > playValue);
        // Splitting a larger group counts as beating: three tens over a pair of nines give held 3
        // >= playCount 2.
        higherGroup = higherGroup || (held[v] >= playCount && v > playValue);
    }
    switch (type) {
    case DDZ_TYPE_ROCKET: return false;
    case DDZ_TYPE_BOMB: return higherBomb || rocket;
    case DDZ_TYPE_SINGLE:
    case DDZ_TYPE_PAIR:
    case DDZ_TYPE_TRIPLE: return higherGroup || anyBomb || rocket;
    // For the longer kinds a higher straight or plane in the hand is not looked for, so false
    // means "not seen", not "impossible". The caller may therefore fail a missing hint on true,
    // but must conclude nothing from false.
    default: return anyBomb || rocket;
    }
}

TEST(HintPropertyTest, EveryHintIsPlayableAndBeatsTheTable)
{
    const DDZGameLogic logic;
    // The seed is fixed and the engine's sequence is set by the standard, so a failing round comes
    // back on the next run.
    std::mt19937 rng(20261221);
    int hintsChecked = 0;
    for (int round = 0; round < 400; ++round) {
        for (int t = 0; t < kDDZPlayTypeCount; ++t) {
            const unsigned char type = kDDZPlayTypes[t];
            unsigned char deck[DDZ_CARD_BUFFER];
            int deckCount = ddzFullDeck(deck);
            unsigned char play[DDZ_CARD_BUFFER];
            const int playCount = ddzMakePlay(rng, type, deck, deckCount, play);
            // With no cards, play[0] would be unset when handCanBeat reads it, so the test stops
            // here.
            ASSERT_GT(playCount, 0) << "type " << int(type);
            unsigned char hand[DDZ_CARD_BUFFER];
            const int handCount = ddzDrawCards(rng, deck, deckCount, 20, hand);
            SCOPED_TRACE("hand " + ddzSortedRanks(hand, handCount) + " play " + ddzSortedRanks(play, playCount));

            // Starts as the table play and then takes each hint in turn, so every search has to
            // beat the result of the one before.
            unsigned char previous[DDZ_CARD_BUFFER];
            int previousCount = playCount;
            std::memcpy(previous, play, static_cast<size_t>(playCount));
            int steps = 0;
            // An empty hint ends the chain and leaves steps at the number of hints found. Reaching
            // 64 means that no end came, which the check after the loop reports instead of
            // hanging.
            for (; steps < 64; ++steps) {
                unsigned char hint[DDZ_CARD_BUFFER];
                int hintCount = 0;
                logic.findHint(hand, handCount, previous, previousCount, hint, hintCount, false);
                if (hintCount == 0)
                    break;
                ASSERT_NE(DDZ_TYPE_INVALID, logic.getCardType(hint, hintCount));
                // Both comparisons are needed: beating the previous hint shows that the chain
                // climbs, and beating the table play shows that the hint could really be played
                // this turn.
                ASSERT_TRUE(logic.compareCards(hint, hintCount, play, playCount, hand, handCount, false));
                ASSERT_TRUE(logic.compareCards(hint, hintCount, previous, previousCount, hand, handCount, false));
                ASSERT_TRUE(isSubsetOfHand(hint, hintCount, hand, handCount));
                std::memcpy(previous, hint, static_cast<size_t>(hintCount));
                previousCount = hintCount;
                ++hintsChecked;
            }
            EXPECT_LT(steps, 64) << "the hint chain does not end";
            // Only a chain without a single step says that the table play itself went unanswered.
            // A chain that stops later has merely run out of higher hints.
            if (steps == 0) {
                EXPECT_FALSE(handCanBeat(logic, hand, handCount, play, playCount, type)) << "no hint";
            }
        }
    }
    // Without this floor, a search that returned almost nothing could pass with hardly any hint
    // checked.
    EXPECT_GT(hintsChecked, 5000);
}

TEST(HintPropertyTest, CompletedSelectionsArePlayable)
{
    const DDZGameLogic logic;
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        unsigned char deck[DDZ_CARD_BUFFER];
        int deckCount = ddzFullDeck(deck);
        unsigned char hand[DDZ_CARD_BUFFER];
        const int handCount = ddzDrawCards(rng, deck, deckCount, 20, hand);
        unsigned char swipe[DDZ_CARD_BUFFER];
        // Gives 5 to 14 cards, which stays inside the 20 drawn for the hand. The swipe is the
        // front of the hand, and its completion is checked against the swipe, not the whole hand.
        const int swipeCount = 5 + static_cast<int>(rng() % 10);
        std::memcpy(swipe, hand, static_cast<size_t>(swipeCount));
        unsigned char out[DDZ_CARD_BUFFER];
        int outCount = 0;
        logic.completeSwipe(swipe, swipeCount, out, outCount);
        // Finding nothing to complete is a valid outcome, so the checks apply only to a non-empty
        // result.
        if (outCount > 0) {
            const unsigned char type = logic.getCardType(out, outCount);
            EXPECT_TRUE(type == DDZ_TYPE_STRAIGHT || type == DDZ_TYPE_PAIR_RUN) << ddzSortedRanks(out, outCount);
            EXPECT_TRUE(isSubsetOfHand(out, outCount, swipe, swipeCount));
        }

        unsigned char play[DDZ_CARD_BUFFER];
        const unsigned char type = kDDZPlayTypes[rng() % kDDZPlayTypeCount];
        const int playCount = ddzMakePlay(rng, type, deck, deckCount, play);
        const unsigned char clicked = hand[rng() % handCount];
        logic.completeClickedCard(hand, handCount, &clicked, 1, play, playCount, out, outCount);
        if (outCount > 0) {
            EXPECT_TRUE(logic.compareCards(out, outCount, play, playCount, hand, handCount, false));
            // The roles turn round here: the clicked card must be part of the result, and the
            // result in turn part of the hand.
            EXPECT_TRUE(isSubsetOfHand(&clicked, 1, out, outCount));
            EXPECT_TRUE(isSubsetOfHand(out, outCount, hand, handCount));
        }
    }
}

} // namespace

namespace {

// Bytes that are no cards and counts past a deck must neither crash nor reach past a buffer.
TEST(RobustnessTest, ArbitraryBytesAndCounts)
{
    DDZGameLogic logic;
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        unsigned char a[64];
        unsigned char b[64];
        for (int i = 0; i < 64; ++i) {
            // Odd rounds draw from all 256 byte values; even rounds draw only 0 to 3, which crowds
            // the array with duplicates.
            a[i] = static_cast<unsigned char>(rng() % (round % 2 ? 256 : 4));
            b[i] = static_cast<unsigned char>(rng());
        }
        // Ranges from -5 to 64: negative, zero and beyond a deck's 54 cards, yet never past the 64
        // bytes of the arrays. The cast before the subtraction keeps it signed, so the negative
        // counts survive.
        const int aCount = static_cast<int>(rng() % 70) - 5;
        const int bCount = static_cast<int>(rng() % 70) - 5;
        unsigned char out[DDZ_CARD_BUFFER];
        int outCount = 0;
        logic.setSortMode(static_cast<unsigned char>(round % 3));
        logic.getCardType(a, aCount);
        logic.findHint(a, aCount, b, bCount, out, outCount, false);
        logic.findHint(b, bCount, a, aCount, out, outCount, round % 5 == 0);
        logic.completeSwipe(a, aCount, out, outCount);
        // The same array serves as hand and as table play, so the two overlap completely.
        logic.completeClickedCard(a, aCount, b, bCount, a, aCount, out, outCount);
        logic.searchSuitedStraight(a, aCount, b, bCount, out, outCount);
        logic.searchPlaneWithPairRun(a, aCount, b, bCount, out, outCount);
        logic.searchFiveTenKing(a, aCount, out, outCount, round % 2 == 0);
        logic.pickFiveTenKing(a, aCount, out, outCount);
        logic.isWrapPlaneWithPairRun(a, aCount);
        logic.wrapRunTop(a, aCount, static_cast<int>(rng() % 5));
        unsigned char hint[DDZ_CARD_BUFFER] = {};
        // The cycle gets a count of up to 79 that no earlier press produced, with zeroed cards and
        // found still false.
        int hintCount = static_cast<int>(rng() % 80);
        bool found = false;
        ddzAdvanceHint(logic, a, aCount, b, bCount, hint, hintCount, found);
        ddzCompleteSelection(logic, a, aCount, b, bCount, a, aCount, out);
        logic.sortCardList(a, b, aCount, round % 4 == 0);
        logic.removeCards(b, bCount, a, aCount);
    }
}

} // namespace
