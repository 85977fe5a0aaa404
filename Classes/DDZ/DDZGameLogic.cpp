// Card bytes, value orders, sorting, list and counting helpers.

#include "DDZ/DDZGameLogic.h"

#include "DDZ/DDZValueCounts.h"

#include <cstring>
#include <utility>

// Low nibble plus one: the 2 (nibble 1) gives 2 and the A (nibble 13) gives 14. The 2 ranks lowest
// here, so this isn't the order for comparing cards; isLowerCard uses ddzLogicValue for that.
unsigned char DDZGameLogic::getCardValue(unsigned char card) const
{
    return static_cast<unsigned char>((card & 0x0F) + 1);
}

unsigned char DDZGameLogic::getCardSuit(unsigned char card, bool keepSuit) const
{
    return keepSuit ? static_cast<unsigned char>(card & 0xF0) : 0x40;
}

// The fine value gives each rank a band of four, one step per suit, so that sorting also orders
// cards of equal rank. The 3 takes 12 to 15, the A 56 to 59, the 2 is lifted to 60 to 63, and the
// jokers stay on top with 64 and 65.
unsigned char DDZGameLogic::getLogicValue(unsigned char card, bool fine) const
{
    if (!fine)
        return ddzLogicValue(card);
    const unsigned char low = card & 0x0F;
    const unsigned char suit = card >> 4;
    if (low == 14)
        return 64;
    if (low == 15)
        return 65;
    if (low == 1)
        return static_cast<unsigned char>(60 + suit);
    return static_cast<unsigned char>(getCardValue(card) * 4 + suit);
}

bool DDZGameLogic::isLowerCard(unsigned char a, unsigned char b) const
{
    return ddzLogicValue(a) < ddzLogicValue(b);
}

unsigned char DDZGameLogic::minMaxLogicValue(const unsigned char* cards, int count, int which) const
{
    count = ddzClampCount(cards, count);
    if (count == 0)
        return 0;
    unsigned char result = ddzLogicValue(cards[0]);
    if (which != 1 && which != 255)
        return result;
    for (int i = 1; i < count; ++i) {
        const unsigned char v = ddzLogicValue(cards[i]);
        if ((which == 1 && v < result) || (which == 255 && v > result))
            result = v;
    }
    return result;
}

// ---------------------------------------------------------------- sorting

unsigned char DDZGameLogic::sortCardList(unsigned char* cards, unsigned char* companion, int count,
                                         bool ascending) const
{
    count = ddzClampCount(cards, count);
    // Cards past the limit keep their places; the key table below has room for just DDZ_SORT_LIMIT
    // values.
    if (count > DDZ_SORT_LIMIT)
        count = DDZ_SORT_LIMIT;
    if (count == 0)
        return 1;

    unsigned char keys[DDZ_SORT_LIMIT];
    for (int i = 0; i < count; ++i)
        keys[i] = getLogicValue(cards[i], true);

    // Bubble sort into descending fine value; the companion moves with the cards.
    for (int last = count - 1; last > 0; --last) {
        bool swapped = false;
        for (int i = 0; i < last; ++i) {
            if (keys[i] < keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(cards[i], cards[i + 1]);
                if (companion != nullptr)
                    std::swap(companion[i], companion[i + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }

    // Ascending order is the descending one reversed, and it returns before the grouping, so
    // DDZ_SORT_GROUPS acts on descending sorts only.
    if (ascending) {
        reverseCardList(cards, companion, count);
        return 1;
    }
    if (sortMode == DDZ_SORT_GROUPS)
        groupByCount(cards, count);
    return 1;
}

unsigned char DDZGameLogic::reverseCardList(unsigned char* cards, unsigned char* companion, int count) const
{
    count = ddzClampCount(cards, count);
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
        std::swap(cards[i], cards[j]);
        if (companion != nullptr)
            std::swap(companion[i], companion[j]);
    }
    return 1;
}

// Moves the biggest groups of equal value to the front, in passes from eight cards down to pairs;
// singles end up last. Equal values must already be adjacent, which the sort before it provides.
// Values 9 8 8 7 7 7 become 7 7 7 9 8 8 in the pass for three, then 7 7 7 8 8 9 in the pass for
// two.
void DDZGameLogic::groupByCount(unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    int placed = 0;
    for (int g = 8; g >= 2; --g) {
        int pos = placed;
        while (pos < count) {
            const unsigned char value = ddzLogicValue(cards[pos]);
            int run = 1;
            while (run < g && pos + run < count && ddzLogicValue(cards[pos + run]) == value)
                ++run;
            if (run == g) {
                // Rotate the group to the front of the unplaced part, keeping the rest in order.
                unsigned char group[8];
                std::memcpy(group, cards + pos, static_cast<size_t>(g));
                std::memmove(cards + placed + g, cards + placed, static_cast<size_t>(pos - placed));
                std::memcpy(cards + placed, group, static_cast<size_t>(g));
                placed += g;
            }
            pos += run;
        }
    }
}

// ---------------------------------------------------------------- list helpers

int DDZGameLogic::removeCards(const unsigned char* toRemove, int removeCount, unsigned char* cards,
                              int count) const
{
    removeCount = ddzClampCount(toRemove, removeCount);
    count = ddzClampCount(cards, count);
    // A list shorter than the request ends the call untouched. After this point matches are taken
    // out even if other cards turn out to be missing, and the result is then 0.
    if (count < removeCount)
        return 0;
    int found = 0;
    for (int r = 0; r < removeCount; ++r) {
        for (int i = 0; i < count; ++i) {
            if (cards[i] == toRemove[r]) {
                // Blanking the slot and leaving the inner loop uses up one copy per entry, so a
                // card listed twice removes two copies.
                cards[i] = 0;
                ++found;
                break;
            }
        }
    }
    compactCardList(cards, count);
    return found == removeCount ? removeCount : 0;
}

// Closes the gaps in place and keeps the order; the write position never passes the read position,
// so no unread card is overwritten. The result counts the emptied slots, not the cards: 5 0 7 0
// becomes 5 7 0 0 and returns 2.
int DDZGameLogic::compactCardList(unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (cards[i] != 0)
            cards[kept++] = cards[i];
    const int zeros = count - kept;
    std::memset(cards + kept, 0, static_cast<size_t>(zeros));
    return zeros;
}

int DDZGameLogic::countCard(const unsigned char* cards, int count, unsigned char card) const
{
    count = ddzClampCount(cards, count);
    int found = 0;
    for (int i = 0; i < count; ++i)
        found += (cards[i] == card) ? 1 : 0;
    return found;
}

int DDZGameLogic::collectCard(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                              unsigned char card) const
{
    count = ddzClampCount(cards, count);
    outCount = 0;
    for (int i = 0; i < count; ++i)
        if (cards[i] == card)
            out[outCount++] = cards[i];
    return outCount;
}

int DDZGameLogic::collectSameValue(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                                   unsigned char card) const
{
    count = ddzClampCount(cards, count);
    outCount = 0;
    const unsigned char value = ddzLogicValue(card);
    for (int i = 0; i < count; ++i)
        if (ddzLogicValue(cards[i]) == value)
            out[outCount++] = cards[i];
    return outCount;
}

int DDZGameLogic::collectGroups(const unsigned char* cards, int count, unsigned char* out, int n) const
{
    int copied = 0;
    collectGroupHeads(cards, count, out, copied, n, DDZ_CARD_BUFFER);
    return copied;
}

int DDZGameLogic::collectGroupHeads(const unsigned char* cards, int count, unsigned char* out, int& outCount,
                                    int n, int k) const
{
    count = ddzClampCount(cards, count);
    outCount = 0;
    // An n of 0 would otherwise match the values that aren't held at all.
    if (n <= 0)
        return 0;
    const DDZValueCounts counts(cards, count);
    int groups = 0;
    for (int v = 0; v < DDZ_VALUE_SLOTS; ++v) {
        // The match is exact: a triple is no group for n = 2. Values are visited from low to high,
        // so out is filled in ascending order. Values 3 3 5 5 9 with n = 2 and k = 1 give one 3
        // and one 5, and the result is 2.
        if (counts.n[v] != n)
            continue;
        ++groups;
        int taken = 0;
        for (int i = 0; i < count && taken < k; ++i) {
            if (ddzLogicValue(cards[i]) == v) {
                out[outCount++] = cards[i];
                ++taken;
            }
        }
    }
    return groups;
}

// Expects groups of n cards in ascending value, as collectGroups lays them out, so the first hit
// is the lowest greater group. The result is an offset into the list, and 0 also stands for no
// hit; a caller has to check the first group itself.
int DDZGameLogic::findGreaterGroup(const unsigned char* groups, int count, unsigned char card, int n) const
{
    count = ddzClampCount(groups, count);
    if (n <= 0)
        return 0;
    const unsigned char value = ddzLogicValue(card);
    for (int offset = 0; offset < count; offset += n)
        if (ddzLogicValue(groups[offset]) > value)
            return offset;
    return 0;
}

// ---------------------------------------------------------------- counting helpers

int DDZGameLogic::countValuesWithCount(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return DDZValueCounts(cards, count).valuesHeld(n);
}

int DDZGameLogic::countValuesAtLeast(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    const DDZValueCounts counts(cards, count);
    int values = 0;
    // Stops below the small joker, so jokers are left out while the A and the 2 count.
    for (int v = 0; v < DDZ_VALUE_SMALL_JOKER; ++v)
        values += (counts.n[v] != 0 && counts.n[v] >= n) ? 1 : 0;
    return values;
}

unsigned char DDZGameLogic::highestValueWithCount(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return static_cast<unsigned char>(DDZValueCounts(cards, count).highestHeld(n));
}

unsigned char DDZGameLogic::lowestRunValue(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    // Bounded at the value of the 2, as a run goes no higher than the A; lowestValueWithCount
    // passes the size of the whole table instead.
    return static_cast<unsigned char>(DDZValueCounts(cards, count).lowestHeld(n, DDZ_VALUE_TWO));
}

unsigned char DDZGameLogic::lowestValueWithCount(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return static_cast<unsigned char>(DDZValueCounts(cards, count).lowestHeld(n, DDZ_VALUE_SLOTS));
}

bool ddzIsAllSameValue(const DDZValueCounts& counts, bool jokersWild)
{
    if (counts.total <= 0)
        return false;
    const int lowest = counts.lowest();
    if (!jokersWild)
        return counts.n[lowest] == counts.total;
    const int jokers = counts.n[DDZ_VALUE_SMALL_JOKER] + counts.n[DDZ_VALUE_BIG_JOKER];
    // Wild jokers fill up the lowest plain value: 7 7 and a joker give 2 + 1 = 3, the total. With
    // 7 8 and a joker the sum is 2 against a total of 3, so the test fails.
    if (lowest < DDZ_VALUE_SMALL_JOKER)
        return counts.n[lowest] + jokers == counts.total;
    if (lowest == DDZ_VALUE_SMALL_JOKER)
        return jokers == counts.total;
    return false;   // big jokers alone are never wild
}

bool DDZGameLogic::isAllSameValue(const unsigned char* cards, int count) const
{
    count = ddzClampCount(cards, count);
    return ddzIsAllSameValue(DDZValueCounts(cards, count), jokersWild != 0);
}

// Derives the length from the total, then walks up from the lowest value. With n = 2, the cards 3
// 3 4 4 5 5 give 6 / 2 = 3 values, so 3, 4 and 5 are checked. Length isn't judged: a lone triple
// passes for n = 3, so a minimum is up to the caller.
bool ddzIsRun(const DDZValueCounts& counts, int n)
{
    if (n <= 0 || counts.total < n)
        return false;
    for (int v = 0; v < DDZ_VALUE_TWO; ++v)
        if (counts.n[v] != 0 && counts.n[v] != n)
            return false;
    // A 2 or a joker adds to the length the run must reach, so it fails the run.
    const int values = counts.total / n;
    const int lowest = counts.lowest();
    // The A at 14 may end a run, the 2 at 15 may not. Testing that bound first also keeps the walk
    // inside the table.
    for (int v = lowest; v < lowest + values; ++v)
        if (v >= DDZ_VALUE_TWO || counts.n[v] != n)
            return false;
    return true;
}

bool DDZGameLogic::isRun(const unsigned char* cards, int count, int n) const
{
    count = ddzClampCount(cards, count);
    return ddzIsRun(DDZValueCounts(cards, count), n);
}
