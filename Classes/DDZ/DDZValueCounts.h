#pragma once

// Building blocks shared by the rules engine's source files: the logic value of a card
// byte, the count table by logic value and the clamping of caller counts to a buffer.

#include "DDZ/DDZGameLogic.h"

// Counts from callers are trusted only up to a whole deck: a larger count would read or
// write past the 54-byte buffers, a negative one is an empty list.
inline int ddzClampCount(const unsigned char* cards, int count)
{
    if (cards == nullptr || count <= 0)
        return 0;
    return count > DDZ_CARD_BUFFER ? DDZ_CARD_BUFFER : count;
}

// Any byte maps into 0..17, so a count table indexed by it is never overrun.
inline unsigned char ddzLogicValue(unsigned char card)
{
    // By the low nibble: faces 3..K are one up, the ace 14, the 2 15, the jokers (14, 15) 16 and
    // 17. A table, as the count loops run it on every card of random hands.
    static constexpr unsigned char kByLowNibble[16] = {1, DDZ_VALUE_TWO, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    return kByLowNibble[card & 0x0F];
}

// How many cards of each logic value a list holds.
struct DDZValueCounts {
    unsigned char n[DDZ_VALUE_SLOTS] = {};
    int total = 0;

    DDZValueCounts() = default;
    DDZValueCounts(const unsigned char* cards, int count)
    {
        for (int i = 0; i < count; ++i)
            ++n[ddzLogicValue(cards[i])];
        total = count;
    }

    // The part of the table whose values are held exactly k times.
    DDZValueCounts onlyHeld(int k) const
    {
        DDZValueCounts part;
        for (int v = 0; v < DDZ_VALUE_SLOTS; ++v) {
            if (n[v] == k) {
                part.n[v] = n[v];
                part.total += n[v];
            }
        }
        return part;
    }

    int valuesHeld(int k) const
    {
        int values = 0;
        for (int v = 0; v < DDZ_VALUE_SLOTS; ++v)
            values += (n[v] == k) ? 1 : 0;
        return values;
    }

    // Lowest logic value present; DDZ_VALUE_SLOTS when the list is empty.
    int lowest() const
    {
        int v = 0;
        while (v < DDZ_VALUE_SLOTS && n[v] == 0)
            ++v;
        return v;
    }

    int highestHeld(int k) const
    {
        for (int v = DDZ_VALUE_SLOTS - 1; v >= 1; --v)
            if (n[v] == k)
                return v;
        return 0;
    }

    int lowestHeld(int k, int below) const
    {
        for (int v = 0; v < below && v < DDZ_VALUE_SLOTS; ++v)
            if (n[v] == k)
                return v;
        return 0;
    }
};

// Run test on a count table (see DDZGameLogic::isRun).
bool ddzIsRun(const DDZValueCounts& counts, int n);
// A run test on a count table: ddzIsRun, or a run that may wrap past the ace.
using DDZRunTest = bool (*)(const DDZValueCounts& counts, int n);
// Plane (kind 0-3) and quad-run (kind 0-4) shapes (see DDZGameLogic::isPlane and isQuadRun), with
// `isRun` as the test for the run of groups.
bool ddzIsPlaneShape(const DDZValueCounts& c, int kind, DDZRunTest isRun);
bool ddzIsQuadRunShape(const DDZValueCounts& c, int kind, DDZRunTest isRun);
// The start of every plane search: clamps both counts, finds in `hand` the run of triples that
// beats the target's (the target needs two triples at least) and copies the hand less that run
// into `rest`. False when the hand holds no such run.
bool ddzFindPlaneRun(const DDZGameLogic& logic, const unsigned char* hand, int& handCount,
                     const unsigned char* target, int& targetCount, unsigned char* run, int& runCount,
                     unsigned char* rest, int& restCount);
// Copies the hand (handCount already clamped) into `out` less the cards of its bombs, which
// runs never break; returns the number of cards left.
int ddzCopyWithoutBombs(const DDZGameLogic& logic, const unsigned char* hand, int handCount, unsigned char* out);
// Same-value test on a count table (see DDZGameLogic::isAllSameValue).
bool ddzIsAllSameValue(const DDZValueCounts& counts, bool jokersWild);
