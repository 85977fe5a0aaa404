// Card-type analysis: the type tests and getCardType. Every test works on one count table
// built in a single pass; getCardType builds it once and runs the tests in their fixed order.

#include "DDZ/DDZGameLogic.h"

#include "DDZ/DDZValueCounts.h"

namespace {

bool tripleWith(const DDZValueCounts& c, int kind)
{
    if (c.total < 3 || c.total > 5 || c.valuesHeld(3) != 1)
        return false;
    switch (kind) {
    case 0: return c.total == 3;
    case 1: return c.total == 4;
    case 2: return c.total == 5;
    case 3: return c.valuesHeld(2) == 1;
    default: return false;
    }
}

bool straight(const DDZValueCounts& c)
{
    return c.total >= 5 && ddzIsRun(c, 1);
}

bool pairRun(const DDZValueCounts& c)
{
    return c.total >= 6 && c.total % 2 == 0 && ddzIsRun(c, 2);
}

// Planes (group 3) and quad runs (group 4) share one shape: a run of the groups plus
// attachments whose number is fixed per group.
bool runWithAttachments(const DDZValueCounts& c, int group, int cardsPerGroup, int pairsPerGroup, DDZRunTest isRun)
{
    const DDZValueCounts runPart = c.onlyHeld(group);
    if (runPart.total == 0)
        return false;
    const int groups = runPart.total / group;
    if (groups * cardsPerGroup != c.total)
        return false;
    if (pairsPerGroup > 0 && c.valuesHeld(2) != groups * pairsPerGroup)
        return false;
    return isRun(runPart, group);
}

bool fourWith(const DDZValueCounts& c, int kind)
{
    if (c.total < 4 || c.total > 8 || c.valuesHeld(4) != 1)
        return false;
    switch (kind) {
    case 0: return c.total == 4;
    case 1: return c.total == 5;
    case 2: return c.total == 6;
    case 3: return c.total == 6 && c.valuesHeld(2) == 1;
    case 4: return c.total == 8 && c.valuesHeld(2) == 2;
    default: return false;
    }
}

bool rocket(const unsigned char* cards, int count)
{
    if (count != 2)
        return false;
    for (int i = 0; i < 2; ++i)
        if (cards[i] != DDZ_SMALL_JOKER && cards[i] != DDZ_BIG_JOKER)
            return false;
    return true;
}

} // namespace

bool ddzIsPlaneShape(const DDZValueCounts& c, int kind, DDZRunTest isRun)
{
    if (c.total < 6)
        return false;
    switch (kind) {
    case 0: return c.total % 3 == 0 && isRun(c, 3);
    case 1: return runWithAttachments(c, 3, 4, 0, isRun);
    case 2: return runWithAttachments(c, 3, 5, 0, isRun);
    case 3: return runWithAttachments(c, 3, 5, 1, isRun);
    default: return false;
    }
}

bool ddzIsQuadRunShape(const DDZValueCounts& c, int kind, DDZRunTest isRun)
{
    if (c.total < 8)
        return false;
    switch (kind) {
    case 0: return c.total % 4 == 0 && isRun(c, 4);
    case 1: return runWithAttachments(c, 4, 5, 0, isRun);
    case 2: return runWithAttachments(c, 4, 6, 0, isRun);
    case 3: return runWithAttachments(c, 4, 6, 1, isRun);
    case 4: return runWithAttachments(c, 4, 8, 2, isRun);
    default: return false;
    }
}

bool DDZGameLogic::isSingle(const unsigned char* cards, int count) const
{
    return ddzClampCount(cards, count) == 1;
}

bool DDZGameLogic::isPair(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return count == 2 && ddzIsAllSameValue(DDZValueCounts(cards, count), jokersWild != 0);
}

bool DDZGameLogic::isTripleWith(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return tripleWith(DDZValueCounts(cards, count), kind);
}

bool DDZGameLogic::isStraight(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return straight(DDZValueCounts(cards, count));
}

bool DDZGameLogic::isPairRun(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return pairRun(DDZValueCounts(cards, count));
}

bool DDZGameLogic::isPlane(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return ddzIsPlaneShape(DDZValueCounts(cards, count), kind, ddzIsRun);
}

bool DDZGameLogic::isFourWith(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return fourWith(DDZValueCounts(cards, count), kind);
}

bool DDZGameLogic::isQuadRun(const unsigned char* cards, int count, int kind) const
{
    count = ddzClampCount(cards, count);
    return ddzIsQuadRunShape(DDZValueCounts(cards, count), kind, ddzIsRun);
}

bool DDZGameLogic::isRocket(const unsigned char* cards, int count) const
{
    return rocket(cards, ddzClampCount(cards, count));
}

bool DDZGameLogic::isBomb(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return count >= 4 && ddzIsAllSameValue(DDZValueCounts(cards, count), jokersWild != 0);
}

namespace {

// What every shape test of getCardType reads, built in one pass over the count table: how many
// values are held exactly k times (k = 1..4) and the lowest and highest of them.
struct DDZShapeSummary {
    int held[6] = {};    // [5]: held more than 4 times (bytes that are no cards), [0]: absent
    int lowest[6] = {};
    int highest[6] = {};

    explicit DDZShapeSummary(const DDZValueCounts& c)
    {
        // Without branches: random hands make every test on a count a coin toss.
        for (int v = 0; v < DDZ_VALUE_SLOTS; ++v) {
            const int k = c.n[v] < 5 ? c.n[v] : 5;
            lowest[k] = held[k] == 0 ? v : lowest[k];
            highest[k] = v;
            ++held[k];
        }
    }

    int distinctValues() const { return DDZ_VALUE_SLOTS - held[0]; }

    // The values held `group` times form one unbroken run below the 2 (what ddzIsRun says of
    // the table cut to those values).
    bool groupsRun(int group) const
    {
        return held[group] > 0 && highest[group] < DDZ_VALUE_TWO &&
               highest[group] - lowest[group] + 1 == held[group];
    }

    // runWithAttachments for the ordinary run test.
    bool runWith(int total, int group, int cardsPerGroup, int pairsPerGroup) const
    {
        const int groups = held[group];
        if (groups == 0 || groups * cardsPerGroup != total)
            return false;
        if (pairsPerGroup > 0 && held[2] != groups * pairsPerGroup)
            return false;
        return groupsRun(group);
    }
};

} // namespace

// The shape tests in the order of their priority, each reading the summary instead of rescanning
// the table; a test that needs the table itself runs only when the summary allows it to pass.
unsigned char DDZGameLogic::getCardType(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    if (count == 0)
        return DDZ_TYPE_INVALID;
    if (count == 1)
        return DDZ_TYPE_SINGLE;
    const DDZValueCounts c(cards, count);
    const bool wild = jokersWild != 0;
    if (count == 2 && ddzIsAllSameValue(c, wild))
        return DDZ_TYPE_PAIR;
    const DDZShapeSummary s(c);
    if (count <= 5 && s.held[3] == 1) {
        if (count == 3)
            return DDZ_TYPE_TRIPLE;
        if (count == 4)
            return DDZ_TYPE_TRIPLE_ONE;
        if (s.held[2] == 1)
            return DDZ_TYPE_TRIPLE_PAIR;
    }
    if (count >= 5 && s.held[1] == count && ddzIsRun(c, 1))
        return DDZ_TYPE_STRAIGHT;
    if (count >= 6 && count % 2 == 0 && s.held[2] * 2 == count && ddzIsRun(c, 2))
        return DDZ_TYPE_PAIR_RUN;
    if (count >= 6) {
        if (s.runWith(count, 3, 5, 1))
            return DDZ_TYPE_PLANE_PAIRS;
        if (s.runWith(count, 3, 5, 0))
            return DDZ_TYPE_PLANE_TWO;
        if (s.runWith(count, 3, 4, 0))
            return DDZ_TYPE_PLANE_ONE;
        if (count % 3 == 0 && s.held[3] * 3 == count && ddzIsRun(c, 3))
            return DDZ_TYPE_PLANE;
    }
    if (count >= 4 && count <= 8 && s.held[4] == 1) {
        if (count == 8 && s.held[2] == 2)
            return DDZ_TYPE_FOUR_TWO_PAIRS;
        if (count == 6)
            return s.held[2] == 1 ? DDZ_TYPE_FOUR_PAIR : DDZ_TYPE_FOUR_TWO;
        if (count == 5)
            return DDZ_TYPE_FOUR_ONE;
    }
    if (count >= 8) {
        if (s.runWith(count, 4, 8, 2))
            return DDZ_TYPE_QUAD_RUN_PAIRS;
        if (s.runWith(count, 4, 6, 0))
            return DDZ_TYPE_QUAD_RUN_TWO;
        if (count % 4 == 0 && s.held[4] * 4 == count && ddzIsRun(c, 4))
            return DDZ_TYPE_QUAD_RUN;
    }
    if (rocket(cards, count))
        return DDZ_TYPE_ROCKET;
    // One value, or with wild jokers one value and the two jokers at most.
    if (count >= 4 && s.distinctValues() <= 3 && ddzIsAllSameValue(c, wild))
        return DDZ_TYPE_BOMB;
    return DDZ_TYPE_INVALID;
}
