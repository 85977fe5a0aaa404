// Rule tests offered beside the type table: card indexes, scores, suits, five-ten-king and
// runs that wrap around the 2. None of them takes part in a type code.

#include "DDZ/DDZGameLogic.h"

#include "DDZ/DDZValueCounts.h"

namespace {

// Faces as faceCount reads them, one above the low nibble of the card byte: nibble 4 is a 5,
// nibble 9 a 10 and nibble 12 a K.
constexpr int kFive = 5;
constexpr int kTen = 10;
constexpr int kKing = 13;

// Position of a value in a run whose low end holds a 2: A-2-3-...; 0 for a joker.
int wrapPosition(int value)
{
    if (value == DDZ_VALUE_ACE)
        return 1;
    if (value == DDZ_VALUE_TWO)
        return 2;
    if (value >= DDZ_VALUE_SMALL_JOKER)
        return 0;
    return value;
}

// Turns a position back into a logic value: position 1 gives the A and position 2 the 2.
int wrapValue(int position)
{
    if (position == 1)
        return DDZ_VALUE_ACE;
    if (position == 2)
        return DDZ_VALUE_TWO;
    return position;
}

// A run in which a 2, or an A and a 2, may join the low end (A-2-3-4-5, 2-3-4-5-6).
// Gives the logic value of the top of the run, 0 when the cards form no such run.
int wrapRunTopOf(const DDZValueCounts& c, int n)
{
    // A zero n has to leave before the modulo. Cards that do not divide evenly into groups of n
    // cannot form the run.
    if (n <= 0 || c.total < n || c.total % n != 0)
        return 0;
    const int values = c.total / n;
    // A plain run needs no remapping: 3-4-5-6-7 with n 1 has lowest 3 and 5 values, so its top is
    // 7.
    if (ddzIsRun(c, n))
        return c.lowest() + values - 1;
    if (c.n[DDZ_VALUE_TWO] == 0)
        return 0;
    unsigned char byPosition[DDZ_VALUE_SLOTS] = {};
    for (int v = 0; v < DDZ_VALUE_SLOTS; ++v) {
        if (c.n[v] == 0)
            continue;
        // With the A at 1 and the 2 at 2 the low end becomes consecutive. A joker, or a group of
        // any size but n, ends the test.
        const int p = wrapPosition(v);
        if (p == 0 || c.n[v] != n)
            return 0;
        byPosition[p] = c.n[v];
    }
    // The 2 is held here, so position 2 is filled and the scan stops there at the latest. For
    // A-2-3-4-5 lowest is 1 and top is 5; for 2-3-4-5-6 they are 2 and 6.
    int lowest = 1;
    while (byPosition[lowest] == 0)
        ++lowest;
    const int top = lowest + values - 1;
    if (top >= DDZ_VALUE_ACE)
        return 0;
    // Q-K-A-2 fails here: its positions are 12, 13, 1 and 2, so top is 4 and position 3 is empty.
    for (int p = lowest; p <= top; ++p)
        if (byPosition[p] != n)
            return 0;
    return wrapValue(top);
}

// Has the signature that ddzIsPlaneShape and ddzIsQuadRunShape take as their run test, so the same
// shape checks also serve wrapped runs.
bool wrapRun(const DDZValueCounts& c, int n)
{
    return wrapRunTopOf(c, n) != 0;
}

int faceCount(const unsigned char* cards, int count, int face)
{
    int found = 0;
    for (int i = 0; i < count; ++i)
        found += ((cards[i] & 0x0F) + 1 == face) ? 1 : 0;
    return found;
}

bool planeWithPairRun(const DDZValueCounts& c, bool wrap)
{
    if (c.total < 10)
        return false;
    const DDZValueCounts triples = c.onlyHeld(3);
    const DDZValueCounts pairs = c.onlyHeld(2);
    // 3-3-3-4-4-4-5-5-6-6 gives 6 triple cards and 4 pair cards: they add up to all 10 cards and
    // make 2 groups of each kind. A leftover single card breaks the sum.
    if (triples.total == 0 || triples.total + pairs.total != c.total || triples.total / 3 != pairs.total / 2)
        return false;
    if (wrap)
        return wrapRun(triples, 3) && wrapRun(pairs, 2);
    return ddzIsRun(triples, 3) && ddzIsRun(pairs, 2);
}

} // namespace

// Numbers the deck from 1 to 54 with the suit, in the high nibble, changing fastest: index 1 gives
// 0x01, 2 gives 0x11, 5 gives 0x02 and 52 gives 0x3D. An index outside the deck gives 0.
unsigned char DDZGameLogic::cardAtIndex(int index) const
{
    if (index <= 0 || index > 54)
        return 0;
    if (index == 53)
        return DDZ_SMALL_JOKER;
    if (index == 54)
        return DDZ_BIG_JOKER;
    return static_cast<unsigned char>((((index - 1) % 4) << 4) | ((index - 1) / 4 + 1));
}

// A 5 scores 5, a 10 and a K score 10 each, so 5-10-K is worth 25.
int DDZGameLogic::countScore(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return faceCount(cards, count, kFive) * 5 + (faceCount(cards, count, kTen) + faceCount(cards, count, kKing)) * 10;
}

// Compares each high nibble with that of the first card. An empty list fails and a single card
// passes.
bool DDZGameLogic::isSameSuit(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    if (count == 0)
        return false;
    for (int i = 1; i < count; ++i)
        if ((cards[i] & 0xF0) != (cards[0] & 0xF0))
            return false;
    return true;
}

bool DDZGameLogic::isSuited(const unsigned char* cards, int count) const
{
    return isSameSuit(cards, count);
}

bool DDZGameLogic::isSuitedBomb(const unsigned char* cards, int count) const
{
    return isBomb(cards, count) && isSameSuit(cards, count);
}

bool DDZGameLogic::isSuitedStraight(const unsigned char* cards, int count) const
{
    return isSameSuit(cards, count) && isStraight(cards, count);
}

bool DDZGameLogic::isFiveTenKing(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return count == 3 && faceCount(cards, count, kFive) == 1 && faceCount(cards, count, kTen) == 1 &&
           faceCount(cards, count, kKing) == 1;
}

bool DDZGameLogic::isSuitedFiveTenKing(const unsigned char* cards, int count) const
{
    return isFiveTenKing(cards, count) && isSameSuit(cards, count);
}

// suit is the high nibble in place, such as 0x20, not a number from 0 to 3. The order of the cards
// is kept, and out needs room for up to count cards.
int DDZGameLogic::collectSuit(const unsigned char* cards, int count, unsigned char* out, unsigned char suit) const
{
    count = ddzClampCount(cards, count);
    int copied = 0;
    for (int i = 0; i < count; ++i)
        if ((cards[i] & 0xF0) == suit)
            out[copied++] = cards[i];
    return copied;
}

// count is the length of the whole list, not the number of cards to look at after from. The result
// is an index into cards, or -1 when the card is not there.
int DDZGameLogic::findCard(const unsigned char* cards, int from, int count, unsigned char card) const
{
    count = ddzClampCount(cards, count);
    for (int i = from < 0 ? 0 : from; i < count; ++i)
        if (cards[i] == card)
            return i;
    return -1;
}

bool DDZGameLogic::alwaysFalse(const unsigned char*, int, const unsigned char*, int) const
{
    return false;
}

bool DDZGameLogic::isWrapRun(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return wrapRun(DDZValueCounts(cards, count), n);
}

unsigned char DDZGameLogic::wrapRunTop(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return static_cast<unsigned char>(wrapRunTopOf(DDZValueCounts(cards, count), n));
}

bool DDZGameLogic::isWrapStraight(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return count >= 5 && wrapRun(DDZValueCounts(cards, count), 1);
}

// Two pairs are enough, so 2-2-3-3 passes.
bool DDZGameLogic::isWrapPairRun(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return count >= 4 && count % 2 == 0 && wrapRun(DDZValueCounts(cards, count), 2);
}

bool DDZGameLogic::isWrapPlane(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return ddzIsPlaneShape(DDZValueCounts(cards, count), kind, wrapRun);
}

bool DDZGameLogic::isWrapQuadRun(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return ddzIsQuadRunShape(DDZValueCounts(cards, count), kind, wrapRun);
}

bool DDZGameLogic::isPlaneWithPairRun(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return planeWithPairRun(DDZValueCounts(cards, count), false);
}

bool DDZGameLogic::isWrapPlaneWithPairRun(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return planeWithPairRun(DDZValueCounts(cards, count), true);
}
